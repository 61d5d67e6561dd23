// The Standings window's File menu: Print, HTML Print and Export to HTML of
// the standings or of the schedule shown, never of the graph.
#include <QString>

#include "components/grid_html.h"
#include "components/ui/grid_print.h"
#include "platform/dates.h"
#include "platform/ui/open_document.h"
#include "season/team_tables.h"
#include "shell/home_page.h"
#include "shell/ui/main_window.h"
#include "standings/ui/standings_window.h"

namespace tavex {

namespace {

constexpr char kStandingsPage[] = "TavexStandings.htm";
constexpr char kCrLf[] = "\r\n";

double Today(const AppState& state) {
  const rt::CivilDate today = state.today ? state.today() : SystemToday();
  return rt::DateSerial(today.year, today.month, today.day);
}

}  // namespace

bool StandingsWindow::RefusedForGraph(const char* text, const char* title) {
  if (Graph1_->isHidden()) return false;
  main().host().ShowMessage(text, title, MsgIcon::Critical);
  return true;
}

std::string StandingsWindow::ScheduleTitle() const {
  int16_t year = 0;
  return TeamName(ScheduleTeam, year, 3, main().state().session) + "'s Schedule" + kCrLf;
}

void StandingsWindow::mnuExport_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't exportable.", "No graph exporting")) return;
  const AppState& state = main().state();
  GridHtmlPart part{"", "", BroughtToYouBy("Statistics"), 0, true, false};
  std::filesystem::path file;
  const Grid* grid = grdTeam_;
  if (!grdTeam_->isHidden()) {
    part.title = "Tavex 2001 Standings";
    file = state.session.ProgramFolder / kStandingsPage;
  } else {
    // The schedule goes into the team's city code: "Buf.htm".
    int16_t year = 0;
    const std::string code = TeamCode3(ScheduleTeam, year, -1, state.session);
    part.title = ScheduleTitle();
    part.heading = kCrLf;
    file = state.session.ProgramFolder /
           (QString::fromStdString(code).trimmed().toStdString() + ".htm");
    grid = grdSched_;
  }
  const std::string error = ExportGridHTML(*grid, file, part, state.theme.ThemePictureFile);
  if (!error.empty()) {
    main().host().ShowMessage(error, "", MsgIcon::Critical);
    return;
  }
  // The page in front of the formula editor.
  if (QWidget* editor = main().FormulaEditor(false)) editor->hide();
  std::string quoted = file.string();
  quoted.insert(quoted.begin(), '"');
  quoted.push_back('"');
  OpenDocument(quoted, kShowNormalNoActivate, main().host());
}

void StandingsWindow::mnuHTMLPrint_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't printable.", "No graph printing")) return;
  const AppState& state = main().state();
  if (!grdTeam_->isHidden())
    PrintGridHTML(*grdTeam_,
                  "Tavex 2001 Standings for Week " + main().cboWeek()->currentText().toStdString(),
                  "", "", state.session.ProgramFolder, state.theme.ThemePictureFile, main().host());
  else
    PrintGridHTML(*grdSched_, ScheduleTitle(), kCrLf, BroughtToYouBy("Statistics"),
                  state.session.ProgramFolder, state.theme.ThemePictureFile, main().host());
}

void StandingsWindow::mnuPrint_Click() {
  if (RefusedForGraph("Sorry, the graphs aren't printable.", "No graph printing")) return;
  const double today = Today(main().state());
  float scale = 0;
  if (!grdTeam_->isHidden()) {
    std::optional<GridFont> titleFont = GridFont{"Arial", 14, true};
    PrintGrid(*grdTeam_, "\r\n\r\n",
              "Standings by Tavex 2001 for " + main().cboWeek()->currentText().toStdString() +
                  " - Printed " + rt::FormatDate(today, "mm-dd-yyyy"),
              titleFont, true, true, scale, 10, main().host());
  } else {
    std::optional<GridFont> titleFont;
    PrintGrid(*grdSched_, ScheduleTitle(), "\r\nBy Tavex 2001 - " + rt::DateText(today), titleFont,
              true, true, scale, 0, main().host());
  }
}

}  // namespace tavex
