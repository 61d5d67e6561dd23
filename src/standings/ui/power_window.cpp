#include "standings/ui/power_window.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "components/twips.h"
#include "components/ui/mouse_pointer.h"
#include "components/ui/screen_rows.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/settings.h"
#include "shell/home_page.h"
#include "shell/program_caption.h"
#include "shell/ui/help_viewer.h"
#include "standings/selected_week.h"
#include "standings/ui/power_grid.h"

namespace tavex {

namespace {

// The graph's chart type: "0" bar, "1" line, "3" point.
const Setting<std::string> kGraphType2{"Preference", "GraphType2", "0"};

constexpr char kPowerPage[] = "Power.htm";
// Where the grid stands below the window's top edge, in pixels.
constexpr int kGridTop = 8;

}  // namespace

PowerWindow::PowerWindow(ChildContext& context)
    : ChildWindow(context, kTraits),
      KvPredict1_(context.state().session.Arrays, context.state().session.Formula),
      outputs_(context) {
  Grid1_ = new Grid(this);
  Graph1_ = new GraphLitePro(this);
  Command1_ = new QPushButton("Refresh", this);
  Grid1_->setObjectName("Grid1");
  Graph1_->setObjectName("Graph1");
  Command1_->setObjectName("Command1");
  Command1_->hide();
  Graph1_->hide();
  Graph1_->SetHost(&context.host());
  // Weekly powers span some sixty points: a label every fifth keeps the scale legible.
  Graph1_->SetVerticalTickInterval(5);
  Grid1_->setWordWrap(false);
  KvPredict1_.PowerRating = [this](PowerRatingTable& ratings, WeeklyPowerTable& opr,
                                   WeeklyPowerTable& dpr, OpponentTable& names) {
    KvPredict1_PowerRating(ratings, opr, dpr, names);
  };
  BuildMenus();

  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Graph1_, &GraphLitePro::Click, this, [this] { Graph1_Click(); });
  connect(Grid1_, &QTableView::clicked, this,
          [this](const QModelIndex& at) { Grid1_CellSelected(at.row() + 1, at.column() + 1); });
  connect(Grid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { Grid1_HeaderClick(section + 1); });

  // The table for the selected week, then the stored graph type: its check
  // mark, and the graph's type so that an unload keeps it.
  Command1_Click();
  const std::string type = kGraphType2.get();
  if (type == "0")
    SetGraphType(mnuBar_, 0, 0);
  else if (type == "1" || type == "2")
    SetGraphType(mnuLine_, 1, 2);
  else
    SetGraphType(mnuPoint_, 3, 3);
}

void PowerWindow::BuildMenus() {
  file_ = new QMenu("&File", this);
  Print_ = file_->addAction("&Print", this, [this] { Print_Click(); });
  HTML_ = file_->addAction("&Export to HTML", this, [this] { HTML_Click(); });
  HTMLP_ = file_->addAction("&HTML Print", this, [this] { HTMLP_Click(); });
  exit_ = file_->addAction("E&xit", this, [this] { exit_Click(); });
  mnuGraph_ = new QMenu("&Graph Type", this);
  mnuLine_ = mnuGraph_->addAction("&Line", this, [this] { mnuLine_Click(); });
  mnuBar_ = mnuGraph_->addAction("&Bar", this, [this] { mnuBar_Click(); });
  mnuPoint_ = mnuGraph_->addAction("&Point", this, [this] { mnuPoint_Click(); });
  auto* types = new QActionGroup(this);
  for (QAction* item : {mnuLine_, mnuBar_, mnuPoint_}) {
    item->setCheckable(true);
    types->addAction(item);
  }
  mnuLine_->setChecked(true);
  Hlp_ = NewHelpMenu(this);
  help_ = Hlp_->addAction("&Help", this, [this] { Hlp_Click(); });
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  help_->setShortcutContext(Qt::WidgetShortcut);  // F1 itself is the main window's
}

void PowerWindow::refresh() {
  Command1_->click();
}

void PowerWindow::Form_Unload() {
  kGraphType2.set(std::to_string(Graph1_->ChartType()));
}

void PowerWindow::Command1_Click() {
  // 1. The table in front; no drawing until its rows are written.
  Graph1_->hide();
  Grid1_->SetRedraw(false);
  // 2. The grid 0.6 of the main window's width, centred on it; its columns.
  const int main_width = context().ownerWindow()->width();
  const int grid_width = rt::CLng(main_width * 0.6);
  Grid1_->setGeometry(rt::CLng(main_width * 0.5 - grid_width / 2.0), kGridTop, grid_width,
                      Grid1_->height());
  SetupPowerColumns(*Grid1_, grid_width);
  // 3. Every team rated as of the selected week; the event fills the table.
  const Session& session = context().state().session;
  if (SelectedWeekIndex(session) < 0) {
    rows_.clear();
    Grid1_->SetRedraw(true);
    context().host().ShowMessage("There is no loaded week to rate the teams of.", "",
                                 MsgIcon::None);
    return;
  }
  try {
    KvPredict1_.CalcPowerRating(rt::CInt(session.Formula.FormulaParams[fpCurrentWeek]));
  } catch (const RunTimeError& error) {
    Grid1_->SetRedraw(true);
    context().host().ShowMessage(error.description(), "", MsgIcon::None);
  }
}

void PowerWindow::KvPredict1_PowerRating(PowerRatingTable& ArrPowerRating, WeeklyPowerTable&,
                                         WeeklyPowerTable&, OpponentTable&) {
  ShowTable(ArrPowerRating);
}

void PowerWindow::ShowTable(const PowerRatingTable& ratings) {
  // One row for each team index, in index order, then sorted by total power rating.
  Grid1_->SetRedraw(false);
  rows_ = BuildPowerRows(context().state().session, ratings);
  sort_column_ = kPowerDefaultSortColumn;
  SortPowerRows(rows_, sort_column_);
  WriteRows();
  Grid1_->SetRedraw(true);
}

void PowerWindow::WriteRows() {
  const ThemeState& theme = context().state().theme;
  const int32_t h = ScreenRowHeight(*this);
  WritePowerRows(*Grid1_, rows_, h, theme.ThemeColor1, FileExists(theme.ThemePictureFile),
                 SystemDecimalSeparator());
  // The font as large as the rows and columns hold, as the other grids grow
  // theirs with the screen. The grid shows sixteen rows: h x 16 x 15 + 300
  // twips, or the room a header grown with that font needs above them.
  Grid1_->FitFont(Grid1_->RowFontSize());
  const int32_t sixteen_rows = rt::CLng((h * 16.0 * 15 + 300) / kTwipsPerPixel);
  const int32_t header = Grid1_->horizontalHeader()->sizeHint().height();
  Grid1_->resize(Grid1_->width(),
                 std::max(sixteen_rows, header + 16 * h + 2 * Grid1_->frameWidth()));
}

void PowerWindow::ShowGraph(const PowerGraph& graph) {
  // Over the table, 0.9 of the window's width, centred.
  const int graph_width = rt::CLng(width() * 0.9);
  Graph1_->setGeometry(rt::CLng(width() / 2.0 - graph_width / 2.0), Grid1_->y(), graph_width,
                       Grid1_->height());
  Graph1_->SetDisplayLegend(true);
  Graph1_->SetForeColor(graph.ForeColor);
  Graph1_->SetSeriesOptions(0, graph.ColorOffense, graph.LegendOffense);
  Graph1_->SetSeriesOptions(1, graph.ColorDefense, graph.LegendDefense);
  Graph1_->RegisterData(graph.Data);
  Graph1_->SetTitle(graph.Title);
  // The checked graph type.
  if (mnuLine_->isChecked())
    SetGraphType(mnuLine_, 1, 2);
  else if (mnuBar_->isChecked())
    SetGraphType(mnuBar_, 0, 0);
  else
    SetGraphType(mnuPoint_, 3, 3);
  Graph1_->Refresh();
  Graph1_->show();
  Graph1_->raise();
}

void PowerWindow::Grid1_CellSelected(int32_t row, int32_t) {
  // The row's own team: two rows may read "Los Angeles".
  if (row < 1 || row > int32_t(rows_.size())) return;
  const int16_t team = int16_t(rows_[row - 1].Team);
  // Counted over the season to date; the formula is restored whatever happens.
  const PowerGraph graph =
      TeamPowerGraph(KvPredict1_, context().state().session, team, SystemDecimalSeparator());
  std::string error = graph.Error;
  if (error.empty()) {
    try {
      ShowGraph(graph);
    } catch (const RunTimeError& drawing) {
      error = drawing.description();
    }
  }
  if (!error.empty()) {
    Graph1_->hide();
    context().host().ShowMessage(error, "", MsgIcon::None);
  }
}

void PowerWindow::Grid1_HeaderClick(int32_t column) {
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  if (column < 1 || column > int32_t(kPowerColumns.size())) return;
  // The grid would sort the rounded texts: sort the values and write the rows again.
  sort_column_ = column;
  SortPowerRows(rows_, column);
  Grid1_->SetRedraw(false);
  WriteRows();
  Grid1_->SetRedraw(true);
}

void PowerWindow::Graph1_Click() {
  Graph1_->hide();
}

void PowerWindow::Form_Click() {
  Graph1_->hide();
}

void PowerWindow::mousePressEvent(QMouseEvent* event) {
  ChildWindow::mousePressEvent(event);
  Form_Click();
}

void PowerWindow::SetGraphType(QAction* item, int32_t chartType, int drawWidth) {
  if (drawWidth > 0) Graph1_->SetDrawWidth(drawWidth);
  Graph1_->SetChartType(chartType);
  if (!item->isChecked()) item->setChecked(true);  // the group unchecks the other two
}

void PowerWindow::GraphTypeChosen(QAction* item, int32_t chartType, int drawWidth) {
  SetGraphType(item, chartType, drawWidth);
  try {
    Graph1_->Refresh();
  } catch (const RunTimeError& error) {
    context().host().ShowMessage(error.description(), "", MsgIcon::None);
  }
}

void PowerWindow::mnuLine_Click() {
  GraphTypeChosen(mnuLine_, 1, 2);
}

void PowerWindow::mnuBar_Click() {
  GraphTypeChosen(mnuBar_, 0, 0);  // the line width stays
}

void PowerWindow::mnuPoint_Click() {
  GraphTypeChosen(mnuPoint_, 3, 3);
}

void PowerWindow::HTML_Click() {
  outputs_.ExportHtml(*Grid1_, kPowerPage,
                      std::string(kProgramCaption) + " Power Ratings for the NFL", "",
                      BroughtToYouBy("Power Ratings"));
}

void PowerWindow::HTMLP_Click() {
  outputs_.HtmlPrint(*Grid1_, std::string(kProgramCaption) + " Power Ratings for the NFL", "",
                     BroughtToYouBy("Power Ratings"));
}

void PowerWindow::Print_Click() {
  outputs_.Print(*Grid1_, std::string(kProgramCaption) + " Power Ratings", "",
                 {GridFont{"Arial", 12, true}, 40, 10});
}

void PowerWindow::Hlp_Click() {
  ShowHelpFile(title().toStdString());
}

void PowerWindow::exit_Click() {
  context().UnloadAllForms();
}

}  // namespace tavex
