// The Standings window's File menu: Print, HTML Print and Export to HTML of
// the standings or of the schedule shown, never of the graph.
#include <QString>

#include "season/team_tables.h"
#include "shell/home_page.h"
#include "shell/program_caption.h"
#include "standings/ui/standings_window.h"

namespace tavex {

namespace {

// The export name of the standings is fixed; a schedule is instead named after its team.
constexpr char kStandingsPage[] = "TavexStandings.htm";
constexpr char kCrLf[] = "\r\n";

}  // namespace

// Returns true once the message has been shown, and the handler must then stop. The handlers ask
// this first because ShowPointsGraph leaves grdTeam_ unhidden beneath the graph, so the grid test
// alone would send out the standings.
bool StandingsWindow::RefusedForGraph(const char* text, const char* title) {
  if (Graph1_->isHidden()) return false;
  context().host().ShowMessage(text, title, MsgIcon::Critical);
  return true;
}

// Reads ScheduleTeam, which grdTeam_CellSelected sets before it opens a schedule. The text ends in
// its own line break, so callers add none.
std::string StandingsWindow::ScheduleTitle() const {
  int16_t year = 0;
  return TeamName(ScheduleTeam, year, 3, context().state().session) + "'s Schedule" + kCrLf;
}

void StandingsWindow::mnuExport_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't exportable.", "No graph exporting")) return;
  const std::string footer = BroughtToYouBy("Statistics");
  // ShowSchedule hides grdTeam_ when the schedule takes its place, so a hidden grdTeam_ means the
  // schedule is the one to send.
  if (!grdTeam_->isHidden()) {
    outputs_.ExportHtml(*grdTeam_, kStandingsPage, std::string(kProgramCaption) + " Standings", "",
                        footer);
    return;
  }
  // The schedule goes into the team's city code: "Buf.htm".
  int16_t year = 0;
  const std::string code = TeamCode3(ScheduleTeam, year, -1, context().state().session);
  // Trimming keeps blanks around the code out of the file name: "Buf " gives "Buf.htm".
  outputs_.ExportHtml(*grdSched_, QString::fromStdString(code).trimmed().toStdString() + ".htm",
                      ScheduleTitle(), kCrLf, footer);
}

void StandingsWindow::mnuHTMLPrint_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't printable.", "No graph printing")) return;
  // The standings carry the selected week in their title and pass empty texts after it; the
  // schedule passes the BroughtToYouBy line last.
  if (!grdTeam_->isHidden())
    outputs_.HtmlPrint(
        *grdTeam_,
        std::string(kProgramCaption) + " Standings for Week " + context().selectedWeekLabel(), "",
        "");
  else
    outputs_.HtmlPrint(*grdSched_, ScheduleTitle(), kCrLf, BroughtToYouBy("Statistics"));
}

void StandingsWindow::mnuPrint_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't printable.", "No graph printing")) return;
  if (!grdTeam_->isHidden())
    outputs_.Print(*grdTeam_, "\r\n\r\n",
                   std::string("Standings by ") + kProgramCaption + " for " +
                       context().selectedWeekLabel() + " - Printed " +
                       outputs_.TodayText("mm-dd-yyyy"),
                   {GridFont{"Arial", 14, true}, 0, 10});
  else
    outputs_.Print(*grdSched_, ScheduleTitle(),
                   std::string("\r\nBy ") + kProgramCaption + " - " + outputs_.TodayText());
}

}  // namespace tavex
