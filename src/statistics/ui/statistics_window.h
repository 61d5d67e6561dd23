#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <string>

#include "components/ui/grid.h"
#include "components/ui/resizer.h"
#include "shell/ui/child_window.h"
#include "shell/ui/grid_outputs.h"
#include "statistics/stats_table.h"
#include "statistics/ui/stats_grid.h"

namespace tavex {

// The Statistics window `FORM6`: a heading over the grid `grdStats`, which
// shows one view at a time. The league table of the selected week's teams
// (16 columns) is the home view; the others are a statistic ranked over the
// teams (Totals and Averages menus, or a click on a league-table heading), a
// team's totals or averages, and box scores of a week or a team (Boxscores
// menu). A click on a cell or a heading of any other view returns to the
// league table. Every figure comes from the statistics core.
class StatisticsWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"FORM6", "Statistics", true, true, 4};

  explicit StatisticsWindow(ChildContext& context);

  // The shell's refresh: presses `Command2`.
  void refresh() override;
  QList<QMenu*> menus() override { return {file_, V_, totals_, AVE_, BXS_, Help_}; }
  QWidget* themePictureTarget() override { return grdStats_; }

  // The league table of the selected week, in the form View > Simplified
  // Stats chooses, under its two-line heading.
  void RefreshStats();
  // The ranking of a statistic code under the code's heading.
  void ShowStatRanking(int code);
  // Rebuilds the team popup: names follow the selected week's season and
  // the City / Name choice.
  void FillTeamList();

  // Control events.
  void grdStats_HeaderClick(int32_t column);
  void grdStats_CellSelected(int32_t row, int32_t column);
  void LETTS_Click();
  void NUMS_Click();
  void TTS_Click();
  void TAS_Click();
  void BXST_Click();
  void BXSW_Click();
  void WK02_Click(int index);
  void HTML_Click();
  void Print_Click();
  void Help_Click();
  void exit_Click();

  QLabel* lblHeading() const { return lblHeading_; }
  Grid* grdStats() const { return grdStats_; }
  // The heading as written, CR LF between its lines.
  const std::string& heading() const { return heading_; }
  // A menu item by its control name ("PTS", "LETTS", "BXSW" ...).
  QAction* item(const char* control) const;
  // The team popup and the week popup.
  QMenu* teamList() const { return cPop_; }
  QMenu* WEEKNUM() const { return WEEKNUM_; }

 protected:
  void Form_Activate() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void BuildMenus();
  // The item `control` in a menu, calling `handler` when chosen.
  QAction* AddItem(QMenu* menu, const char* control, const char* caption,
                   std::function<void()> handler, const QKeySequence& shortcut = {});
  // Computes a view with the grid's redrawing off and the wait cursor on,
  // shows it, then its error, if any.
  void ShowView(const std::function<StatsTable()>& compute, StatsGridHeight rule);
  // Shows a table: its heading, the grid placed and filled as the table
  // asks and sized by `rule`. A table that is only an error leaves the view
  // as it was.
  void ShowTable(const StatsTable& table, StatsGridHeight rule);
  // The grid's height for its rows by the rule of the view it shows.
  void SizeGrid();
  void SetHeading(const std::string& text);
  // Centres the heading and keeps the grid below it.
  void PlaceHeading();
  // Shows the team popup `offset` twips right of the toolbar band; the team
  // chosen, or 0 when it was dismissed or its item names no team (which
  // says "No Stats Available").
  int ChooseTeam(int offset);
  // A team's view: its averages or totals.
  void ShowTeamView(bool averages, int offset);
  // Box scores: of a week (1-based on the week axis), or of a team.
  void ShowWeekBoxScores(int week);
  void ShowTeamBoxScores(int team);
  // The theme's picture under the grid, when its file exists.
  void ThemePictureUnderGrid();
  // A team's picture under the grid in place of the theme's picture, when a
  // theme picture is in use and the team's picture file exists.
  void TeamPictureUnderGrid(int team);
  bool PictureUnderGrid(const std::string& file);
  StatsGridLook Look() const;

  QLabel* lblHeading_;
  Grid* grdStats_;
  QPushButton* Command2_;
  cResizer* Resize_ = nullptr;
  QMenu* file_;
  QMenu* V_;
  QMenu* SIMS_;
  QMenu* totals_;
  QMenu* AVE_;
  QMenu* BXS_;
  QMenu* WEEKNUM_;
  QMenu* Help_;
  QMenu* cPop_;
  QAction* LETTS_;
  QAction* NUMS_;
  std::string heading_;
  // The height rule of the view shown.
  StatsGridHeight height_rule_ = StatsGridHeight::League;
  // True only while the week popup is shown.
  bool m_WeekBoxScores = false;
  GridOutputs outputs_;
};

}  // namespace tavex
