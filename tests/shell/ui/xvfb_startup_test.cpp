#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolBar>

#include "components/text_contrast.h"
#include "display_support.h"
#include "platform/ui/qt_colors.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/update_document.h"
#include "shell_fixture.h"
#include "standings/ui/standings_window.h"
#include "support/ui/one_colour.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::ScreenshotFolder;
using testing::StartOnTheDisplay;

// Whether a picture holds a pixel of a colour (within a small tolerance).
bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
          std::abs(c.blue() - colour.blue()) < 8)
        return true;
    }
  return false;
}

// The splash window as the display shows it, photographed during the load
// once its teal gradient (&HC0C000: red 0, green 192, blue 192) is on the screen.
class ScreenshotHost : public testing::TestShellHost {
 public:
  void SetProgress(int value, const std::string& caption) override {
    TestShellHost::SetProgress(value, caption);
    if (captions.size() == 30)
      splash_shown = testing::WaitFor("the splash window's teal on the screen", [this] {
        splash_shot = testing::ScreenPicture();
        return HasColour(splash_shot, QColor(0, 192, 192));
      });
  }
  QImage splash_shot;
  ::testing::AssertionResult splash_shown = ::testing::AssertionFailure() << "no splash window";
};

TEST(StartupUnderXvfb, ShowsTheSplashThenTheMainWindow) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2000, 2001});
  ScreenshotHost host;
  ASSERT_TRUE(StartOnTheDisplay(shell, host));

  EXPECT_TRUE(host.splash_shown);
  host.splash_shot.save(ScreenshotFolder() + "/splash.png");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Standings]");
  EXPECT_TRUE(shell.main->isVisible());
  // The standings of the selected week: the AFC headings in red over the grey heading rows.
  auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  EXPECT_TRUE(standings->grdTeam()->isVisible());
  EXPECT_EQ(standings->grdTeam()->CellText(7, 1), "AFC Central");
  EXPECT_EQ(standings->table().Divisions.size(), 6u);
  // On the screen, once the display has drawn it: red, darkened where plain
  // red would not stand out from the grey, and the grey.
  QImage main_shot;
  EXPECT_TRUE(testing::WaitFor("the red headings over grey on the screen", [&] {
    main_shot = testing::ScreenPicture();
    return HasColour(main_shot, ToQColor(ReadableTextColour(0x0000FF, 0xC0C0C0))) &&
           HasColour(main_shot, QColor(192, 192, 192));
  }));
  main_shot.save(ScreenshotFolder() + "/main-window.png");
  shell.main.reset();
}

TEST(StartupUnderXvfb, StandingsClosedByItsCloseBoxComesBackWhole) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2000, 2001});
  testing::TestShellHost host;
  ASSERT_TRUE(StartOnTheDisplay(shell, host));
  QPointer<ChildWindow> closed = shell.main->activeChild();
  ASSERT_NE(closed, nullptr);
  auto* frame = qobject_cast<QMdiSubWindow*>(closed->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->close();
  ASSERT_TRUE(testing::WaitFor("the standings closed", [&] { return closed.isNull(); }));
  QToolBar* toolbar = shell.main->cToolbar1();
  QTest::mouseClick(toolbar->widgetForAction(toolbar->actions()[0]), Qt::LeftButton);
  auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  ASSERT_TRUE(
      testing::WaitFor("the standings activated again", [&] { return standings->activated(); }));
  // Whole once laid out: drawn, and its columns filling the grid as at the
  // first start; read as it is waited for.
  Grid& team = *standings->grdTeam();
  QImage grid;
  int width = 0;
  EXPECT_TRUE(testing::WaitFor("the standings drawn, their columns filling the grid",
                               [&] {
                                 grid = team.grab().toImage();
                                 width = 0;
                                 for (int32_t c = 1; c <= team.Columns(); ++c)
                                   width += team.ColumnWidth(c);
                                 return team.isVisible() && !testing::OneColour(grid) &&
                                        width > team.width() * 9 / 10;
                               }))
      << (team.isVisible() ? "" : "hidden, ") << (testing::OneColour(grid) ? "one colour, " : "")
      << "columns " << width << " wide in " << team.width();
  grid.save(ScreenshotFolder() + "/standings-reopened.png");
  shell.main.reset();
}

TEST(StartupUnderXvfb, ShowsTheUpdateDocumentInTheViewer) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  // "update.rtf" as the update check writes it when a newer version is published.
  const std::string custom = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  ASSERT_EQ(
      WriteUpdateDocument(shell.folder.path(),
                          UpdateAvailableDocument("1.0.1", "http://www.tavex.example/setup.exe",
                                                  custom, "Thank you.}", "1.0.0")),
      "");
  const std::string file = (shell.folder.path() / "update.rtf").string();
  QImage shot;
  QString title;
  testing::WhenShown<RichEditWindow> user([&](RichEditWindow* viewer) {
    title = viewer->windowTitle();
    // "Your version" highlighted yellow, as a user marks it.
    QTextCursor cursor = viewer->edtMain()->textCursor();
    cursor.setPosition(30);
    cursor.setPosition(42, QTextCursor::KeepAnchor);
    viewer->edtMain()->setTextCursor(cursor);
    QTest::mouseClick(viewer->highlightBoxes()->picHighlight(0), Qt::LeftButton);
    viewer->edtMain()->moveCursor(QTextCursor::End);
    // The highlight and its colour box, and the download address, a link,
    // once the display has drawn them.
    EXPECT_TRUE(testing::WaitFor("yellow and the link's blue on the screen", [&] {
      shot = testing::ScreenPicture();
      return HasColour(shot, QColor(255, 255, 0)) && HasColour(shot, QColor(0, 0, 255));
    }));
    viewer->edtMain()->SetModified(false);
    viewer->close();
  });
  ShowDocumentViewer(*shell.main, file);
  ASSERT_TRUE(user.Acted()) << "no viewer showed";
  shot.save(ScreenshotFolder() + "/viewer.png");
  EXPECT_EQ(title, QString::fromStdString("Editing " + file));
}

}  // namespace
}  // namespace tavex
