// The Test Formula window on a desktop with a window manager (its CTest entry
// runs it under openbox): what the screen shows, not only what the window
// would draw.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cmath>
#include <filesystem>

#include "formulas/ui/test_window_fixture.h"
#include "shell/ui/display_support.h"
#include "shell/ui/rich_edit_window.h"
#include "support/ui/screenshots.h"
#include "support/ui/veiled_colour.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

// The dark pixels (the letters) of a picture.
int Ink(const QImage& picture) {
  int ink = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).lightness() < 128) ++ink;
  return ink;
}

// The page's text area as the screen shows it.
QImage OnScreen(QWidget* area) {
  const QPoint at = area->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, at.x(), at.y(), area->width(), area->height())
      .toImage();
}

// A test with its weekly breakdown, the Breakdown page in front, then "View
// All Formulas": once the report's viewer is closed, the page shows its
// breakdown again without anything else being done.
TEST(TestFormulaDesktop, TheBreakdownPageShowsAgainOnceTheReportsViewerCloses) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::TestWindowHarness harness;
  harness.Open("Wk 17 of 2001");
  TestWindow& w = *harness.window;
  ASSERT_TRUE(testing::WaitFor("Test Formula activated", [&] { return w.activated(); }));
  w.chkFast()->setChecked(true);
  harness.RunTest();
  QTabBar* tabs = w.Tab1()->bar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QWidget* text = w.vbaRE()->viewport();
  int drawn = 0;
  ASSERT_TRUE(testing::WaitFor("the breakdown page with its breakdown",
                               [&] {
                                 drawn = text->isVisible() ? Ink(text->grab().toImage()) : 0;
                                 return drawn > 500;
                               }))
      << "no breakdown to look at: " << drawn;
  EXPECT_TRUE(testing::WaitFor("the breakdown on the screen",
                               [&] { return Ink(OnScreen(text)) > drawn * 9 / 10; }));

  // The formula editor stands over the page, as it does once opened; the
  // report hides it.
  harness.shell.main->cToolbar1_ButtonClick(12);
  QWidget* editor = harness.shell.main->FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(testing::WaitForFrame(editor));
  // Drawn over the page: the screen shows the page no more as it is.
  const auto covered = [text] { return OnScreen(text) != text->grab().toImage(); };
  EXPECT_TRUE(testing::WaitFor("the editor drawn over the page", covered));
  // The report's viewer over the page, closed once the screen shows it there.
  testing::WhenShown<RichEditWindow> viewer([&](RichEditWindow* shown) {
    EXPECT_TRUE(testing::WaitForFrame(shown));
    EXPECT_TRUE(testing::WaitFor("the viewer drawn over the page", covered));
    shown->close();
  });
  w.cmdAllForm()->click();
  ASSERT_TRUE(viewer.Acted());
  // A page left blank on the screen stays blank: the wait ends only once it shows.
  EXPECT_TRUE(testing::WaitFor("the breakdown on the screen again", [&] {
    return Ink(OnScreen(text)) > Ink(text->grab().toImage()) * 9 / 10;
  }));
  testing::KeepScreen("test-formula-breakdown-after-report.png");
}

// The share of a picture's pixels near a colour.
double ShareNear(const QImage& picture, const QColor& colour) {
  int near = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                  std::abs(c.blue() - colour.blue()) <
              60;
    }
  return picture.width() * picture.height() == 0
             ? 0
             : static_cast<double>(near) / (picture.width() * picture.height());
}

// With the theme's picture (images/tavex.gif for the default theme) and the
// band picture (images/bground.bmp) in the program folder, the screen shows
// the theme's picture, through its veil, under the breakdown page, as under
// the grid windows' grids, and the band under View Log, Save Best and Save Worst, as under the
// window's other buttons.
TEST(TestFormulaDesktop, TheThemePictureUnderTheBreakdownAndTheBandUnderEveryButton) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::TestWindowHarness harness;
  const std::filesystem::path images = harness.shell.folder.path() / "images";
  std::filesystem::create_directories(images);
  const QColor theme(230, 40, 230), band(40, 200, 60);
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(theme);
  ASSERT_TRUE(picture.save(QString::fromStdString((images / "tavex.gif").string()), "PNG"));
  picture.fill(band);
  ASSERT_TRUE(picture.save(QString::fromStdString((images / "bground.bmp").string()), "BMP"));
  harness.Open("Wk 17 of 2001");
  TestWindow& w = *harness.window;
  ASSERT_TRUE(testing::WaitFor("Test Formula activated", [&] { return w.activated(); }));
  ASSERT_EQ(harness.shell.state.theme.ThemePictureFile, (images / "tavex.gif").string());
  w.chkFast()->setChecked(true);
  harness.RunTest();
  QTabBar* tabs = w.Tab1()->bar();
  const std::pair<int, std::vector<QWidget*>> pages[] = {
      {1, {w.cmdLog()}}, {2, {w.cmdBest(), w.cmdWorst()}}, {3, {w.vbaRE()->viewport()}}};
  for (const auto& [tab, controls] : pages) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    // The screen shows the page once the display has drawn it: a picture
    // that never comes ends the wait at its limit.
    for (QWidget* control : controls) {
      SCOPED_TRACE(control->objectName().toStdString());
      ASSERT_TRUE(control->isVisible());
      const QColor expected = tab == 3 ? testing::ThroughItsVeil(theme) : band;
      EXPECT_TRUE(testing::WaitFor("the picture under " + control->objectName().toStdString(), [&] {
        return ShareNear(OnScreen(control), expected) > 0.5;
      })) << ShareNear(OnScreen(control), expected);
    }
    testing::KeepScreen(QString("test-formula-pictures-tab%1.png").arg(tab + 1));
  }
}

}  // namespace
}  // namespace tavex
