#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "shell/ui/rich_edit_window.h"
#include "shell/update_document.h"
#include "shell_fixture.h"
#include "standings/ui/standings_window.h"

namespace tavex {
namespace {

// Runs under xvfb-run with the xcb platform (its own CTest entry): the real
// program on a real X display, with screenshots kept in the build folder.
class ScreenshotHost : public testing::TestShellHost {
 public:
  void SetProgress(int value, const std::string& caption) override {
    TestShellHost::SetProgress(value, caption);
    if (captions.size() == 30) {
      QCoreApplication::processEvents();
      splash_shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
  }
  QImage splash_shot;
};

QString ScreenshotFolder() {
  const QString folder = QString(TAVEX_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  return folder;
}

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

TEST(StartupUnderXvfb, ShowsTheSplashThenTheMainWindow) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2000, 2001});
  ScreenshotHost host;
  host.program_folder = shell.host.program_folder;
  host.loadMain = [&] {
    if (shell.main) return;
    shell.main = std::make_unique<MainWindow>(shell.state, host, shell.windows);
    host.set_owner(shell.main.get());
    shell.main->Load();
    shell.main->show();
  };
  host.LoadSplash();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shell.main && !host.splash(); }, 20000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.main.get()));
  QTest::qWait(500);
  const QImage main_shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();

  ASSERT_FALSE(host.splash_shot.isNull());
  host.splash_shot.save(ScreenshotFolder() + "/splash.png");
  main_shot.save(ScreenshotFolder() + "/main-window.png");
  // The splash window's gradient starts at teal (&HC0C000: red 0, green 192, blue 192).
  EXPECT_TRUE(HasColour(host.splash_shot, QColor(0, 192, 192)));
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Standings]");
  EXPECT_TRUE(shell.main->isVisible());
  // The standings of the selected week: the AFC headings in red over the grey heading rows.
  auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  EXPECT_TRUE(standings->grdTeam()->isVisible());
  EXPECT_EQ(standings->grdTeam()->CellText(7, 1), "AFC Central");
  EXPECT_EQ(standings->table().Divisions.size(), 6u);
  EXPECT_TRUE(HasColour(main_shot, QColor(255, 0, 0)));
  EXPECT_TRUE(HasColour(main_shot, QColor(192, 192, 192)));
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
  QTimer::singleShot(300, [&] {
    auto* viewer = qobject_cast<RichEditWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(viewer, nullptr);
    title = viewer->windowTitle();
    // "Your version" highlighted yellow, as a user marks it.
    QTextCursor cursor = viewer->edtMain()->textCursor();
    cursor.setPosition(30);
    cursor.setPosition(42, QTextCursor::KeepAnchor);
    viewer->edtMain()->setTextCursor(cursor);
    QTest::mouseClick(viewer->highlightBoxes()->picHighlight(0), Qt::LeftButton);
    viewer->edtMain()->moveCursor(QTextCursor::End);
    QTest::qWait(200);
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    viewer->edtMain()->SetModified(false);
    viewer->close();
  });
  ShowDocumentViewer(*shell.main, file);
  ASSERT_FALSE(shot.isNull());
  shot.save(ScreenshotFolder() + "/viewer.png");
  EXPECT_EQ(title, QString::fromStdString("Editing " + file));
  EXPECT_TRUE(HasColour(shot, QColor(255, 255, 0)));  // the highlight and its colour box
  EXPECT_TRUE(HasColour(shot, QColor(0, 0, 255)));    // the download address, a link
}

}  // namespace
}  // namespace tavex
