// Export to HTML on a desktop with no program for web pages: the page is
// written whole, and the message says where it is and what to set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entry/ui/enter_lines_window.h"
#include "platform/file_io.h"
#include "platform/ui/open_document.h"
#include "predictions/ui/predictions_window.h"
#include "shell/ui/shell_fixture.h"
#include "standings/ui/power_window.h"
#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window.h"

namespace tavex {
namespace {

// Runs five exports in one shell through the windows' own actions, with a document opener that
// counts its calls and reports failure, so each pass ends in the error message while the page
// stays on disk to be read back.
TEST(ExportsWithoutOpener, EachPageIsWrittenAndTheMessageSaysWhereAndWhatToSet) {
  testing::ShellFixture shell{{2000, 2001}};
  int tried = 0;
  SetDocumentOpener([&tried](const DocumentCommand&, int) {
    ++tried;
    return false;
  });
  ASSERT_TRUE(shell.Start());
  ASSERT_TRUE(shell.SelectWeek("Wk 17 of 2001"));
  // Only builds the closure: the window is opened when the case runs, not when the table is
  // filled. The name and action are captured by value because they are used after this call
  // returns. A failed ASSERT_NE leaves just the closure, and the count check in the loop then
  // fails too.
  auto export_of = [&shell](const char* window, std::function<QAction*(ChildWindow*)> action) {
    return [&shell, window, action] {
      ChildWindow* child = shell.main->SwitchTo(window);
      ASSERT_NE(child, nullptr) << window;
      action(child)->trigger();
    };
  };
  // Each window name must match the type in its static_cast, as nothing checks the pair at run
  // time.
  const struct {
    const char* page;
    std::function<void()> exporting;
  } cases[] = {
      {"TavexStandings.htm",
       export_of("Form1",
                 [](ChildWindow* w) { return static_cast<StandingsWindow*>(w)->mnuExport(); })},
      {"Power.htm",
       export_of("Power", [](ChildWindow* w) { return static_cast<PowerWindow*>(w)->HTML(); })},
      {"TavexStats.htm",
       export_of("FORM6",
                 [](ChildWindow* w) { return static_cast<StatisticsWindow*>(w)->item("Html"); })},
      {"TavexLines.htm",
       export_of("lines",
                 [](ChildWindow* w) { return static_cast<EnterLinesWindow*>(w)->Export(); })},
      {"TavexPicks.htm",
       export_of("PREDICT",
                 [](ChildWindow* w) { return static_cast<PredictionsWindow*>(w)->mnuExport(); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // Messages are emptied for each page, but the counter runs on: the third page expects it to go
    // from 2 to 3.
    shell.host.messages.clear();
    const int before = tried;
    c.exporting();
    EXPECT_EQ(tried, before + 1);
    const std::string page = (shell.folder.path() / c.page).string();
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0],
              "Error starting program associated with " + page + "\r\nThe page was written to " +
                  page +
                  " and can be opened from there.\r\nA default web browser is set in the "
                  "desktop's settings, or with:\r\nxdg-settings set default-web-browser "
                  "<browser>.desktop");
    // An unreadable page becomes an empty string, which fails the checks below instead of
    // throwing. Head and tail together show the page was not cut short, and the cell that it holds
    // a table.
    const std::string html = ReadFileBytes(page).value_or("");
    EXPECT_TRUE(html.starts_with("<HTML>\r\n"));
    EXPECT_TRUE(html.ends_with("</CENTER></BODY>\r\n</HTML>\r\n"));
    EXPECT_NE(html.find("<TD"), std::string::npos);
  }
  // The opener refers to the local counter, so it must not stay installed after this scope.
  SetDocumentOpener(nullptr);
}

}  // namespace
}  // namespace tavex
