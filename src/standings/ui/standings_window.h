#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "components/ui/graph_lite_pro.h"
#include "components/ui/grid.h"
#include "components/ui/resizer.h"
#include "shell/ui/application_menu.h"
#include "shell/ui/child_window.h"
#include "shell/ui/grid_outputs.h"
#include "standings/standings_table.h"

namespace tavex {

// The Standings window `Form1`, the first child window the main window shows:
// the filter strip ("Favorite", "UnderDog", the site and surface box, "All
// Games") over the standings grid `grdTeam`, with a team's schedule grid
// `grdSched` and points graph `Graph1` as the other two views, all hidden
// until the first activation shows the standings.
class StandingsWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"Form1", "Standings", true, true, 7};

  explicit StandingsWindow(ChildContext& context);

  // The shell's refresh: presses `cmdUpdate`.
  void refresh() override;
  QList<QMenu*> menus() override {
    return {mnuFile_, mnuGraphStyle_, applicationMenu_->helpMenu()};
  }
  QWidget* themePictureTarget() override { return grdTeam_; }

  // Reads the filter controls into the filter state and recomputes what is
  // shown: the standings, or the schedule while it is visible.
  void RefreshStandings();
  // Recomputes every team and rewrites the team rows of `grdTeam`.
  void wl();
  void SetupStandingsGrid();

  // Control events.
  void chkDog_Click();
  void chkFavorite_Click();
  void Graph1_Click();
  void grdSched_MouseButton(int button);
  void grdSched_CellSelected(int32_t row, int32_t column);
  void grdSched_HeaderClick(int32_t column);
  // A cell of the standings selected (rows and columns from 1): the row's
  // team's schedule (name and records) or points graph (points for and
  // against); nothing for a heading row, an empty row or column 6. A build
  // that fails shows its error and leaves the standings in front.
  void grdTeam_CellSelected(int32_t row, int32_t column);
  void mnuBar_Click();
  void mnuLine_Click();
  void mnuStacked_Click();
  void mnuPoint_Click();
  void mnuPrint_Click();
  void mnuHTMLPrint_Click();
  void mnuExport_Click();

  Grid* grdTeam() const { return grdTeam_; }
  Grid* grdSched() const { return grdSched_; }
  GraphLitePro* Graph1() const { return Graph1_; }
  QCheckBox* chkFavorite() const { return chkFavorite_; }
  QCheckBox* chkDog() const { return chkDog_; }
  QCheckBox* allgames() const { return allgames_; }
  QComboBox* cboSi() const { return cboSi_; }
  QPushButton* cmdUpdate() const { return cmdUpdate_; }
  QAction* mnuLine() const { return mnuLine_; }
  QAction* mnuBar() const { return mnuBar_; }
  QAction* mnuStacked() const { return mnuStacked_; }
  QAction* mnuPoint() const { return mnuPoint_; }
  QAction* mnuPrint() const { return mnuPrint_; }
  QAction* mnuHTMLPrint() const { return mnuHTMLPrint_; }
  QAction* mnuExport() const { return mnuExport_; }
  // The program's commands on the File menu and the Help menu.
  ApplicationMenu* applicationMenu() const { return applicationMenu_; }
  const StandingsFilter& filter() const { return filter_; }
  // The standings last computed.
  const StandingsTable& table() const { return table_; }
  // The team whose schedule or graph is shown; 0 for none.
  int16_t scheduleTeam() const { return ScheduleTeam; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Shows the standings grid, laid out at the window's full size.
  void Form_Activate() override;
  // Stores the graph's chart type.
  void Form_Unload() override;
  // The filter strip's captions in the theme's caption colour.
  void ThemeApplied() override;

 private:
  void Form_Load();
  // A filter caption: red while its box is checked, else the caption colour.
  void ColorCaption(QCheckBox* box);
  // "Favorite" and "UnderDog": at most one is checked, and each click refreshes once.
  void FilterBoxClicked(QCheckBox* box, QCheckBox* other);
  void BuildMenus();
  // Sets the graph's type and line width, redraws it when asked, and checks the item.
  void SetGraphStyle(QAction* item, int32_t chartType, int drawWidth, bool redraw);
  // The outputs refuse while the graph is shown.
  bool RefusedForGraph(const char* text, const char* title);
  // "<team>'s Schedule" and a line break: the title of the schedule's outputs.
  std::string ScheduleTitle() const;
  // The team's schedule in `grdSched` over the standings, columns as shares
  // of `width` pixels, cells in `font`.
  void ShowSchedule(int team, double width, const GridFont& font);
  // The team's points graph in `Graph1` over the standings.
  void ShowPointsGraph(int team);
  // A schedule or graph that cannot be built: the message, the standings in front.
  void ShowBuildError(const std::string& error);
  // The schedule hidden, the standings in front, recomputed for the week and
  // filters chosen while the schedule was shown.
  void BackToStandings();

  cResizer* Resize_ = nullptr;
  Grid* grdTeam_;
  Grid* grdSched_;
  GraphLitePro* Graph1_;
  QCheckBox* chkFavorite_;
  QCheckBox* chkDog_;
  QCheckBox* allgames_;
  QComboBox* cboSi_;
  QPushButton* cmdUpdate_;
  QMenu* mnuFile_;
  QMenu* mnuGraphStyle_;
  QAction* mnuLine_;
  QAction* mnuBar_;
  QAction* mnuStacked_;
  QAction* mnuPoint_;
  QAction* mnuPrint_;
  QAction* mnuHTMLPrint_;
  QAction* mnuExport_;
  ApplicationMenu* applicationMenu_;
  StandingsFilter filter_;
  StandingsTable table_;
  GridOutputs outputs_;
  GridFont layout_font_{"", 0};  // the grid's font as the layout last scaled it
  int16_t ScheduleTeam = 0;      // the team whose schedule or graph is shown
};

}  // namespace tavex
