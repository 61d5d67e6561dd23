#include "statistics/ui/statistics_window.h"

#include <QCursor>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <algorithm>

#include "components/twips.h"
#include "components/ui/mouse_pointer.h"
#include "components/ui/screen_rows.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/ui/decimal_separator.h"
#include "season/team_tables.h"
#include "shell/ui/toolbar_pictures.h"
#include "statistics/box_scores.h"
#include "statistics/league_table.h"
#include "statistics/stat_codes.h"
#include "statistics/stat_ranking.h"
#include "statistics/team_stats.h"
#include "statistics/ui/team_list_popup.h"

namespace tavex {

namespace {

// Where the grid stands below the heading, in twips.
constexpr int kGridTop = 600;
constexpr int kHeadingGap = 190;
// How far right of the toolbar band each command shows the team popup, in twips.
constexpr int kTotalsPopup = 1200;
constexpr int kAveragesPopup = 1800;
constexpr int kBoxScoresPopup = 2800;

int Pixels(double twips) {
  return rt::CLng(twips / kTwipsPerPixel);
}

// The grid's redrawing off and the wait cursor on, for the guard's lifetime.
class BusyGrid {
 public:
  explicit BusyGrid(Grid& grid) : grid_(grid) {
    grid_.SetRedraw(false);
    wait_.SetPointer(kPointerHourglass);
  }
  ~BusyGrid() { grid_.SetRedraw(true); }
  BusyGrid(const BusyGrid&) = delete;
  BusyGrid& operator=(const BusyGrid&) = delete;

 private:
  Grid& grid_;
  CMouse wait_;
};

}  // namespace

StatisticsWindow::StatisticsWindow(ChildContext& context)
    : ChildWindow(context, kTraits), outputs_(context) {
  lblHeading_ = new QLabel(this);
  lblHeading_->setObjectName("lblHeading");
  lblHeading_->setAlignment(Qt::AlignCenter);
  lblHeading_->setFont(QFont("Tahoma", 10, QFont::Bold));
  lblHeading_->move(0, 4);
  grdStats_ = new Grid(this);
  grdStats_->setObjectName("grdStats");
  grdStats_->setWordWrap(false);
  grdStats_->SetFont(GridFont{});  // the grid's own font, 8.25 points
  grdStats_->setGeometry(Pixels(100), Pixels(kGridTop), 600, 250);
  Command2_ = new QPushButton("Refresh", this);
  Command2_->setObjectName("Command2");
  Command2_->hide();
  cPop_ = new QMenu("Team List", this);
  cPop_->setObjectName("Team List");
  BuildMenus();
  Form_Load();

  connect(Command2_, &QPushButton::clicked, this, [this] { RefreshStats(); });
  connect(grdStats_, &QTableView::clicked, this,
          [this](const QModelIndex& at) { grdStats_CellSelected(at.row() + 1, at.column() + 1); });
  connect(grdStats_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { grdStats_HeaderClick(section + 1); });
}

void StatisticsWindow::Form_Load() {
  // 1. Help stands at the right end of the menu bar (the base puts it there).
  // 4. The design size.
  resize(9540 / kTwipsPerPixel, 5205 / kTwipsPerPixel);
  // 5. The grid keeps its sides and stays under the heading as the window is resized.
  Resize_ = new cResizer(this);
  Resize_->AddRule(1, this, 100, {grdStats_});
  const int border =
      rt::CLng((lblHeading_->y() + lblHeading_->height()) * double(kTwipsPerPixel) + kHeadingGap);
  Resize_->AddRule(6, lblHeading_, border, {grdStats_});
  Resize_->AddFontResizing(this);
  Resize_->TargetForm(this);
}

void StatisticsWindow::Form_Activate() {
  FillTeamList();
  RefreshStats();
}

void StatisticsWindow::refresh() {
  // Team names follow the season of the week and the City / Name choice.
  FillTeamList();
  Command2_->click();
}

void StatisticsWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  PlaceHeading();
  // Long names ("San Francisco") show whole at any size of the window, and
  // the rows below a header the font has made taller.
  grdStats_->ShrinkFontToFit();
  if (grdStats_->Columns() > 0) SizeGrid();
}

void StatisticsWindow::FillTeamList() {
  Session& session = context().state().session;
  tavex::FillTeamList(*cPop_, TeamListItems(session), [&session](int index) {
    return index >= 32 ? MenuPicture(index) : TeamPicture(index, session);
  });
}

void StatisticsWindow::RefreshStats() {
  // The formula editor's "season to date" box is checked exactly when the
  // formula averages no fixed number of games.
  Session& session = context().state().session;
  const bool season_to_date = session.Formula.FormulaParams[fpRollingAverage] == 0;
  const LeagueForm form = NUMS_->isChecked()    ? LeagueForm::Numbers
                          : LETTS_->isChecked() ? LeagueForm::Letters
                                                : LeagueForm::Full;
  ShowView(
      [&] {
        ThemePictureUnderGrid();
        return LeagueTable(session, form, season_to_date);
      },
      StatsGridHeight::League);
}

void StatisticsWindow::ShowStatRanking(int code) {
  ShowView(
      [&] {
        SetHeading(StatHeading(code));
        ThemePictureUnderGrid();
        return StatRanking(context().state().session, code);
      },
      StatsGridHeight::Ranking);
}

void StatisticsWindow::ShowView(const std::function<StatsTable()>& compute, StatsGridHeight rule) {
  StatsTable table;
  {
    BusyGrid busy(*grdStats_);
    table = compute();
    ShowTable(table, rule);
  }
  if (!table.error.empty())
    context().host().ShowMessage(table.error, table.error_title, table.error_icon);
}

void StatisticsWindow::ShowTable(const StatsTable& table, StatsGridHeight rule) {
  if (table.heading.empty() && table.columns.empty()) return;
  SetHeading(table.heading);
  // 1. Place the grid: its share of the window's width, centred, under the heading.
  const QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  const int window_width = table.width_of == WindowWidth::Outer && frame ? frame->width() : width();
  const int grid_width = rt::CLng(table.grid_share * window_width);
  grdStats_->setGeometry(window_width / 2 - grid_width / 2, grdStats_->y(), grid_width,
                         grdStats_->height());
  PlaceHeading();
  // 2. Its columns and rows, then its height.
  const int32_t row_height = ScreenRowHeight(*this);
  FillStatsGrid(*grdStats_, table, row_height, Look());
  grdStats_->ShrinkFontToFit();
  height_rule_ = rule;
  SizeGrid();
}

void StatisticsWindow::SizeGrid() {
  const int32_t heading_room =
      grdStats_->horizontalHeader()->sizeHint().height() + 2 * grdStats_->frameWidth();
  grdStats_->resize(
      grdStats_->width(),
      StatsGridHeightFor(height_rule_, grdStats_->Rows(), ScreenRowHeight(*this), heading_room,
                         ScreenHeightOf(*this), height(), grdStats_->HeightForRows()));
}

void StatisticsWindow::SetHeading(const std::string& text) {
  heading_ = text;
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  lblHeading_->setText(shown);
  PlaceHeading();
}

void StatisticsWindow::PlaceHeading() {
  lblHeading_->adjustSize();
  lblHeading_->move((width() - lblHeading_->width()) / 2, lblHeading_->y());
  // The grid 600 twips from the top, never over a heading that a larger font made taller.
  const int below = 2 * lblHeading_->y() + lblHeading_->height() + Pixels(kHeadingGap);
  grdStats_->move(grdStats_->x(), std::max(Pixels(kGridTop), below));
}

void StatisticsWindow::grdStats_HeaderClick(int32_t column) {
  grdStats_->SetRedraw(false);
  if (grdStats_->Columns() != 16) {
    RefreshStats();
    return;
  }
  // A league-table heading ranks its statistic; "Team Name" changes nothing.
  const int code = LeagueColumnCode(column);
  if (code == 0) {
    grdStats_->SetRedraw(true);
    return;
  }
  ShowStatRanking(code);
}

void StatisticsWindow::grdStats_CellSelected(int32_t, int32_t) {
  if (grdStats_->Columns() != 16) RefreshStats();
}

void StatisticsWindow::LETTS_Click() {
  // At most one form is checked; choosing the checked one again unchecks it.
  if (LETTS_->isChecked()) NUMS_->setChecked(false);
  RefreshStats();
}

void StatisticsWindow::NUMS_Click() {
  if (NUMS_->isChecked()) LETTS_->setChecked(false);
  RefreshStats();
}

int StatisticsWindow::ChooseTeam(int offset) {
  const QPoint origin = context().bandOrigin() + QPoint(Pixels(offset), 0);
  QWidget* owner = context().ownerWindow();
  const QPoint at = owner ? owner->mapToGlobal(origin) : mapToGlobal(origin);
  const int team = ChosenTeam(cPop_->exec(at));
  if (team < 0) context().host().ShowMessage("No Stats Available", "", MsgIcon::None);
  return team > 0 ? team : 0;
}

void StatisticsWindow::TTS_Click() {
  ShowTeamView(false, kTotalsPopup);
}

void StatisticsWindow::TAS_Click() {
  ShowTeamView(true, kAveragesPopup);
}

void StatisticsWindow::ShowTeamView(bool averages, int offset) {
  const int team = ChooseTeam(offset);
  if (team == 0) return;
  ShowView(
      [&] {
        TeamPictureUnderGrid(team);
        return TeamStats(context().state().session, team, averages);
      },
      StatsGridHeight::TeamView);
}

void StatisticsWindow::BXST_Click() {
  const int team = ChooseTeam(kBoxScoresPopup);
  if (team != 0) ShowTeamBoxScores(team);
}

void StatisticsWindow::BXSW_Click() {
  m_WeekBoxScores = true;
  WEEKNUM_->exec(QCursor::pos());
  m_WeekBoxScores = false;
}

void StatisticsWindow::WK02_Click(int index) {
  if (!m_WeekBoxScores) {
    RefreshStats();
    return;
  }
  // "Week n" is week n of the season chosen in the year box.
  ShowWeekBoxScores(context().state().session.Arrays.YearFirstWeek[0] + index);
}

void StatisticsWindow::ShowWeekBoxScores(int week) {
  const AppState& state = context().state();
  ShowView(
      [&] {
        ThemePictureUnderGrid();
        return WeekBoxScores(state.session, week, state.theme.ThemeColor1);
      },
      StatsGridHeight::BoxScores);
}

void StatisticsWindow::ShowTeamBoxScores(int team) {
  const AppState& state = context().state();
  ShowView(
      [&] {
        TeamPictureUnderGrid(team);
        return TeamBoxScores(state.session, team, state.theme.ThemeColor1);
      },
      StatsGridHeight::BoxScores);
}

void StatisticsWindow::ThemePictureUnderGrid() {
  PictureUnderGrid(context().state().theme.ThemePictureFile);
}

void StatisticsWindow::TeamPictureUnderGrid(int team) {
  const AppState& state = context().state();
  if (state.theme.ThemePictureFile.empty()) return;
  // A team without its picture file leaves the picture as it is.
  PictureUnderGrid(TeamPictureFile(team, state.session));
}

bool StatisticsWindow::PictureUnderGrid(const std::string& file) {
  if (!FileExists(file)) return false;
  const QPixmap picture(QString::fromStdString(file));
  if (picture.isNull()) return false;
  grdStats_->SetPicture(picture);
  return true;
}

StatsGridLook StatisticsWindow::Look() const {
  const ThemeState& theme = context().state().theme;
  return {theme.ThemeColor1, FileExists(theme.ThemePictureFile), SystemDecimalSeparator()};
}

}  // namespace tavex
