// The Standings window's views of one team: a selected cell of the standings
// opens the team's schedule or its points graph over the standings grid.
#include "components/twips.h"
#include "components/ui/screen_rows.h"
#include "platform/files.h"
#include "platform/run_time_error.h"
#include "platform/ui/decimal_separator.h"
#include "standings/points_graph.h"
#include "standings/team_schedule.h"
#include "standings/ui/schedule_grid.h"
#include "standings/ui/standings_window.h"

namespace tavex {

namespace {

constexpr char kBuildErrorTitle[] = "Error Occured";

}  // namespace

void StandingsWindow::grdTeam_CellSelected(int32_t row, int32_t column) {
  // 1. The schedule's font: the name and size of the standings grid's font.
  GridFont font;
  font.name = grdTeam_->Font().name;
  font.size = grdTeam_->Font().size;
  // 2. The schedule lies on the standings grid's rectangle.
  double width = double(this->width());
  if (grdTeam_->height() * kTwipsPerPixel > 50) {
    grdSched_->setGeometry(grdTeam_->geometry());
    width = grdSched_->width();
  }
  // 3, 4. The team of the cell's row, by its index: never a heading row, an
  // empty row or the column between the conferences.
  ScheduleTeam = 0;
  const TeamView view = ViewOfStandingsColumn(column);
  if (view == TeamView::None) return;
  const int team = TeamAtStandingsCell(table_, row, column);
  if (team <= 0) return;
  ScheduleTeam = static_cast<int16_t>(team);
  // 5. The name and records open the schedule, points for and against the graph.
  if (view == TeamView::Schedule)
    ShowSchedule(team, width, font);
  else
    ShowPointsGraph(team);
}

void StandingsWindow::ShowSchedule(int team, double width, const GridFont& font) {
  const AppState& state = context().state();
  const TeamSchedule schedule =
      BuildTeamSchedule(state.session, filter_, team, SystemDecimalSeparator());
  if (!schedule.Error.empty()) {
    ShowBuildError(schedule.Error);
    return;
  }
  // 6 - 10. The rows under the team's picture, with no drawing until they are written.
  grdSched_->SetRedraw(false);
  if (!schedule.Picture.empty()) SetGridPicture(*grdSched_, schedule.Picture);
  grdSched_->SetForeColor(0);
  SetupScheduleColumns(*grdSched_, width);
  // Rows as high as every grid's on this screen, the font as large as fits them.
  WriteScheduleRows(*grdSched_, schedule, font, FileExists(state.theme.ThemePictureFile),
                    ScreenRowHeight(*this));
  grdSched_->SetRedraw(true);
  grdSched_->scrollToTop();
  // 11. The schedule in front of the standings.
  grdSched_->show();
  grdSched_->raise();
  grdTeam_->hide();
}

void StandingsWindow::ShowPointsGraph(int team) {
  const PointsGraph graph =
      BuildPointsGraph(context().state().session, team, SystemDecimalSeparator());
  if (!graph.Error.empty()) {
    ShowBuildError(graph.Error);
    return;
  }
  // A team without a game after the season's first week: nothing to show.
  if (!graph.Shown) return;
  Graph1_->SetForeColor(graph.ForeColor);
  Graph1_->SetHighScale(0);
  Graph1_->SetLowScale(0);
  Graph1_->setGeometry(grdTeam_->geometry());
  Graph1_->SetTitle(graph.Title);
  Graph1_->SetSeriesOptions(0, graph.ColorFor, graph.LegendFor);
  Graph1_->SetSeriesOptions(1, graph.ColorAgainst, graph.LegendAgainst);
  Graph1_->SetVerticalTickInterval(2);
  Graph1_->SetHorizontalTickFrequency(1);
  Graph1_->SetDisplayLegend(true);
  try {
    Graph1_->RegisterData(graph.Data);
    // The checked style, drawn.
    if (mnuLine_->isChecked())
      SetGraphStyle(mnuLine_, 1, 2, false);
    else if (mnuPoint_->isChecked())
      SetGraphStyle(mnuPoint_, 3, 3, false);
    else if (mnuStacked_->isChecked())
      SetGraphStyle(mnuStacked_, 2, 1, false);
    else if (mnuBar_->isChecked())
      SetGraphStyle(mnuBar_, 0, 1, false);
    Graph1_->Refresh();
  } catch (const RunTimeError& error) {
    ShowBuildError(error.description());
    return;
  }
  Graph1_->show();
  Graph1_->raise();
}

void StandingsWindow::ShowBuildError(const std::string& error) {
  // The build stops; the standings stay in front.
  Graph1_->hide();
  grdSched_->hide();
  grdTeam_->show();
  context().host().ShowMessage(error, kBuildErrorTitle, MsgIcon::Critical);
}

}  // namespace tavex
