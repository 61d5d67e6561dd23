#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "components/ui/graph_lite_pro.h"
#include "components/ui/grid.h"
#include "engine/kv_predict.h"
#include "shell/ui/child_window.h"
#include "shell/ui/grid_outputs.h"
#include "standings/power_graph.h"
#include "standings/power_table.h"

namespace tavex {

// The Power Ratings / Strength of Schedule window `Power`: every team's
// offensive, defensive and total power rating and strength of schedule as of
// the selected week, computed by the window's own engine, in the grid `Grid1`
// sorted by total power rating. Choosing a row lays the graph `Graph1` of
// that team's weekly offensive and defensive power over the table; a click
// on the graph or on the window hides it again.
class PowerWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"Power", "Power Ratings / Strength of Schedule", false,
                                             true, 6};

  explicit PowerWindow(ChildContext& context);

  // The shell's refresh: presses `Command1`.
  void refresh() override;
  QList<QMenu*> menus() override { return {file_, mnuGraph_, Hlp_}; }
  QWidget* themePictureTarget() override { return Grid1_; }

  // Control events.
  // The table again for the selected week: the grid laid out afresh, every
  // team rated, the graph hidden.
  void Command1_Click();
  // The engine's ratings of every team: the table.
  void KvPredict1_PowerRating(PowerRatingTable& ArrPowerRating, WeeklyPowerTable& WeeklyOPR,
                              WeeklyPowerTable& WeeklyDPR, OpponentTable& OPNames);
  // A row chosen (rows from 1): that team's weekly ratings, then their graph
  // over the table, or the message of what failed.
  void Grid1_CellSelected(int32_t row, int32_t column);
  // Sorts the rows: names ascending, a rating descending with equal values by name.
  void Grid1_HeaderClick(int32_t column);
  void Graph1_Click();
  void Form_Click();
  void mnuLine_Click();
  void mnuBar_Click();
  void mnuPoint_Click();
  void HTML_Click();
  void HTMLP_Click();
  void Print_Click();
  void Hlp_Click();
  void exit_Click();

  Grid* Grid1() const { return Grid1_; }
  GraphLitePro* Graph1() const { return Graph1_; }
  QPushButton* Command1() const { return Command1_; }
  KvPredict& KvPredict1() { return KvPredict1_; }
  QAction* mnuLine() const { return mnuLine_; }
  QAction* mnuBar() const { return mnuBar_; }
  QAction* mnuPoint() const { return mnuPoint_; }
  QAction* Print() const { return Print_; }
  QAction* HTML() const { return HTML_; }
  QAction* HTMLP() const { return HTMLP_; }
  QAction* exit() const { return exit_; }
  // The Help menu's command.
  QAction* Hlp() const { return help_; }
  // The rows as the grid shows them, with their teams.
  const std::vector<PowerRow>& rows() const { return rows_; }

 protected:
  // Stores the graph's chart type.
  void Form_Unload() override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildMenus();
  // The table in the grid: rows in their present order.
  void ShowTable(const PowerRatingTable& ratings);
  void ShowGraph(const PowerGraph& graph);
  void WriteRows();
  // Sets the graph's type (and its line width unless 0) and checks the item.
  void SetGraphType(QAction* item, int32_t chartType, int drawWidth);
  // A graph type chosen: the graph redrawn in it.
  void GraphTypeChosen(QAction* item, int32_t chartType, int drawWidth);

  Grid* Grid1_;
  GraphLitePro* Graph1_;
  QPushButton* Command1_;
  KvPredict KvPredict1_;
  QMenu* file_;
  QMenu* mnuGraph_;
  QMenu* Hlp_;
  QAction* help_;
  QAction* Print_;
  QAction* HTML_;
  QAction* HTMLP_;
  QAction* exit_;
  QAction* mnuLine_;
  QAction* mnuBar_;
  QAction* mnuPoint_;
  std::vector<PowerRow> rows_;
  int32_t sort_column_ = kPowerDefaultSortColumn;
  GridOutputs outputs_;
};

}  // namespace tavex
