#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "display_support.h"
#include "standings/ui/standings_window.h"
#include "support/ui/caption_check.h"
#include "support/ui/screenshots.h"

namespace tavex {
namespace {

// Runs once for each screen size of its CTest entries (1024 x 768 and
// 2560 x 1440): the program as a person sees it.

TEST(ScreenSizesUnderXvfb, EveryCaptionOfTheMainWindowAndTheStandingsFits) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
  testing::ShellFixture shell({2000, 2001});
  testing::TestShellHost host;
  ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
  auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  // The filters checked, so that their red captions show too.
  standings->chkDog()->click();
  // Looked at once laid out again.
  QStringList faults;
  EXPECT_TRUE(testing::WaitUntilNoneFound(
      "every caption whole",
      [&] {
        testing::CaptionCheck check;
        for (QWidget* widget : shell.main->findChildren<QWidget*>())
          check.Widget(widget);
        check.Grid(*standings->grdTeam());
        return check.faults;
      },
      faults))
      << size.toStdString() << "\n"
      << faults.join("\n").toStdString();
  testing::KeepScreen("main-window-" + size + ".png");
  shell.main.reset();
}

}  // namespace
}  // namespace tavex
