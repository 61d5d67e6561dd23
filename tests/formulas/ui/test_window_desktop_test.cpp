// The Test Formula window on a desktop with a window manager (its CTest entry
// runs it under openbox): what the screen shows, not only what the window
// would draw.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "formulas/ui/test_window_fixture.h"
#include "shell/ui/display_support.h"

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
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.activated(); }, 30000));
  w.chkFast()->setChecked(true);
  w.cmdStart()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Running() && !w.m_Timer()->isActive(); }, 30000));
  QTabBar* tabs = w.Tab1()->bar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  QTest::qWait(300);
  QWidget* text = w.vbaRE()->viewport();
  ASSERT_TRUE(text->isVisible());
  const int drawn = Ink(text->grab().toImage());
  ASSERT_GT(drawn, 500) << "no breakdown to look at";
  EXPECT_TRUE(testing::WaitFor("the breakdown on the screen",
                               [&] { return Ink(OnScreen(text)) > drawn * 9 / 10; }));

  // The formula editor stands over the page, as it does once opened; the
  // report hides it.
  harness.shell.main->cToolbar1_ButtonClick(12);
  QWidget* editor = harness.shell.main->FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  QTest::qWait(300);
  // The report's viewer over the page, closed once it has shown.
  bool viewed = false;
  QTimer poll;
  poll.setInterval(100);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* viewer = QApplication::activeModalWidget();
    if (viewed || !viewer || viewer->objectName() != "frmRichEdit" || !viewer->isVisible()) return;
    viewed = true;
    QTest::qWait(500);
    viewer->close();
  });
  poll.start();
  w.cmdAllForm()->click();
  poll.stop();
  ASSERT_TRUE(viewed);
  // A page left blank on the screen stays blank: the wait ends only once it shows.
  EXPECT_TRUE(testing::WaitFor("the breakdown on the screen again", [&] {
    return Ink(OnScreen(text)) > Ink(text->grab().toImage()) * 9 / 10;
  }));
  QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(
      testing::ScreenshotFolder() + "/test-formula-breakdown-after-report.png");
}

}  // namespace
}  // namespace tavex
