#include "standings/ui/standings_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>

#include "components/twips.h"
#include "components/ui/band_picture.h"
#include "components/ui/mouse_pointer.h"
#include "platform/files.h"
#include "platform/run_time_error.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "shell/ui/toolbar_pictures.h"
#include "standings/ui/standings_grid.h"

namespace tavex {

namespace {

// The graph's chart type: "0" bar, "1" line, "2" stacked bar, "3" point.
const Setting<std::string> kGraphType{"Preference", "GraphType", "0"};

constexpr uint32_t kFormBackColor = 0xC0C0C0;
constexpr double kDesignFontSize = 7;

void SetColor(QWidget* widget, QPalette::ColorRole role, uint32_t color) {
  QPalette palette = widget->palette();
  palette.setColor(role, ToQColor(color));
  widget->setPalette(palette);
  if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

// The schedule grid's mouse buttons: 1 left, 2 right, 4 middle.
class MouseButtonFilter : public QObject {
 public:
  MouseButtonFilter(QObject* parent, std::function<void(int)> handler)
      : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      handler_(button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4);
    }
    return false;
  }

 private:
  std::function<void(int)> handler_;
};

}  // namespace

StandingsWindow::StandingsWindow(ChildContext& context)
    : ChildWindow(context, kTraits), outputs_(context) {
  SetColor(this, QPalette::Window, kFormBackColor);
  chkFavorite_ = new QCheckBox("Favorite", this);
  chkDog_ = new QCheckBox("UnderDog", this);
  cboSi_ = new QComboBox(this);
  allgames_ = new QCheckBox("All Games", this);
  allgames_->setBackgroundRole(QPalette::Window);  // its own grey, not a button's
  grdTeam_ = new Grid(this);
  grdSched_ = new Grid(this);
  Graph1_ = new GraphLitePro(this);
  cmdUpdate_ = new QPushButton("Update", this);
  for (QWidget* control : std::initializer_list<QWidget*>{chkFavorite_, chkDog_, cboSi_})
    control->setFont(QFont("Tahoma"));
  SetColor(allgames_, QPalette::Window, kFormBackColor);
  chkFavorite_->setObjectName("chkFavorite");
  chkDog_->setObjectName("chkDog");
  cboSi_->setObjectName("cboSi");
  allgames_->setObjectName("allgames");
  grdTeam_->setObjectName("grdTeam");
  grdSched_->setObjectName("grdSched");
  Graph1_->setObjectName("Graph1");
  cmdUpdate_->setObjectName("cmdUpdate");
  cmdUpdate_->hide();
  grdTeam_->hide();
  grdSched_->hide();
  Graph1_->hide();
  Graph1_->SetHost(&context.host());
  // Where the controls stand at the design size of 9540 by 5205 twips.
  constexpr int kStripTop = 4, kStripHeight = 24;
  chkFavorite_->setGeometry(27, kStripTop, 130, kStripHeight);
  chkDog_->setGeometry(184, kStripTop, 130, kStripHeight);
  cboSi_->setGeometry(341, kStripTop, 130, kStripHeight);
  allgames_->setGeometry(498, kStripTop, 110, kStripHeight);
  grdTeam_->setGeometry(8, 36, 620, 304);
  // The grids' font at the design size, narrow enough for the widest texts of
  // their columns ("Wk 17 of 2001", "W-L(ATS)"); the layout scales it with the window.
  GridFont design = grdTeam_->Font();
  design.size = kDesignFontSize;
  grdTeam_->SetFont(design);
  grdSched_->SetFont(design);

  BuildMenus();
  Form_Load();

  connect(chkFavorite_, &QCheckBox::toggled, this, [this] { chkFavorite_Click(); });
  connect(chkDog_, &QCheckBox::toggled, this, [this] { chkDog_Click(); });
  connect(allgames_, &QCheckBox::toggled, this, [this] { RefreshStandings(); });
  connect(cboSi_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { RefreshStandings(); });
  connect(cmdUpdate_, &QPushButton::clicked, this, [this] { RefreshStandings(); });
  connect(Graph1_, &GraphLitePro::Click, this, [this] { Graph1_Click(); });
  connect(grdTeam_, &QTableView::clicked, this,
          [this](const QModelIndex& at) { grdTeam_CellSelected(at.row() + 1, at.column() + 1); });
  connect(grdSched_, &QTableView::clicked, this,
          [this](const QModelIndex& at) { grdSched_CellSelected(at.row() + 1, at.column() + 1); });
  connect(grdSched_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { grdSched_HeaderClick(section + 1); });
  grdSched_->viewport()->installEventFilter(
      new MouseButtonFilter(this, [this](int button) { grdSched_MouseButton(button); }));
}

void StandingsWindow::Form_Unload() {
  // The graph's chart type, whatever style is checked.
  kGraphType.set(std::to_string(Graph1_->ChartType()));
}

void StandingsWindow::Form_Load() {
  // 1. The site and surface filter.
  {
    const QSignalBlocker quiet(cboSi_);
    cboSi_->addItems({"All", "Home", "Away", "Grass", "Turf", "Dome"});
    cboSi_->setCurrentIndex(0);
  }
  // 2. The two filter boxes on the picture of the main window's band.
  BandPicture(context().state().theme.BackgroundFile).LayUnder({chkFavorite_, chkDog_});
  // 3. The design size.
  resize(9540 / kTwipsPerPixel, 5205 / kTwipsPerPixel);
  // 4. The strip's border from the screen's width.
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  const int32_t border =
      StandingsBorder(screen ? screen->geometry().width() * kTwipsPerPixel : 12000);
  // 5. The layout rules; "All Games" stands in the strip with the other filters.
  Resize_ = new cResizer(this);
  Resize_->AddPropotional(this, {grdTeam_, chkFavorite_, chkDog_, cboSi_, allgames_});
  Resize_->AddFontResizing(this);
  Resize_->AddRule(10, this, border, {chkFavorite_, chkDog_, cboSi_, allgames_});
  Resize_->AddMaxHeight(border, {chkFavorite_, chkDog_, cboSi_, allgames_});
  Resize_->AddRule(3, this, 100, {grdTeam_});
  Resize_->TargetForm(this);
  // 6. The stored graph style: its check mark, and the graph's type so that it is kept.
  const std::string style = kGraphType.get();
  if (style == "0")
    SetGraphStyle(mnuBar_, 0, 1, false);
  else if (style == "1")
    SetGraphStyle(mnuLine_, 1, 2, false);
  else if (style == "2")
    SetGraphStyle(mnuStacked_, 2, 1, false);
  else
    SetGraphStyle(mnuPoint_, 3, 3, false);
}

void StandingsWindow::BuildMenus() {
  mnuFile_ = new QMenu("&File", this);
  mnuPrint_ = mnuFile_->addAction("&Print", this, [this] { mnuPrint_Click(); });
  mnuHTMLPrint_ = mnuFile_->addAction("&HTML Print", this, [this] { mnuHTMLPrint_Click(); });
  mnuExport_ = mnuFile_->addAction("&Export to HTML", this, [this] { mnuExport_Click(); });
  applicationMenu_ = new ApplicationMenu(context(), this);
  applicationMenu_->AddFileItems(mnuFile_);
  mnuGraphStyle_ = new QMenu("&Graph Style", this);
  mnuLine_ = mnuGraphStyle_->addAction("&Line", this, [this] { mnuLine_Click(); });
  mnuBar_ = mnuGraphStyle_->addAction("&Bar", this, [this] { mnuBar_Click(); });
  mnuStacked_ = mnuGraphStyle_->addAction("&Stacked Bar", this, [this] { mnuStacked_Click(); });
  mnuPoint_ = mnuGraphStyle_->addAction("&Point", this, [this] { mnuPoint_Click(); });
  // One style is checked at a time; choosing the checked one leaves it checked.
  auto* styles = new QActionGroup(this);
  for (QAction* item : {mnuLine_, mnuBar_, mnuStacked_, mnuPoint_}) {
    item->setCheckable(true);
    styles->addAction(item);
  }
  mnuLine_->setChecked(true);
}

void StandingsWindow::Form_Activate() {
  RefreshStandings();
  grdTeam_->show();
}

void StandingsWindow::resizeEvent(QResizeEvent* event) {
  grdTeam_->move(width() / 2 - grdTeam_->width() / 2, grdTeam_->y());
  // The layout has just scaled the grid's font: the texts fit from that size down.
  layout_font_ = grdTeam_->Font();
  FitStandingsFont(*grdTeam_, layout_font_);
  ChildWindow::resizeEvent(event);
}

void StandingsWindow::refresh() {
  cmdUpdate_->click();
}

void StandingsWindow::RefreshStandings() {
  // 1, 2. The filter state from the controls.
  filter_ = FilterFromControls({allgames_->isChecked(), chkFavorite_->isChecked(),
                                chkDog_->isChecked(), cboSi_->currentIndex()});
  // 3. The schedule while it is shown, else the standings.
  if (!grdSched_->isHidden()) {
    const QModelIndex at = grdTeam_->currentIndex();
    grdTeam_CellSelected(at.row() + 1, at.column() + 1);
  } else {
    wl();
  }
}

void StandingsWindow::SetupStandingsGrid() {
  tavex::SetupStandingsGrid(*grdTeam_, [](int32_t index) { return MenuPicture(index); });
}

void StandingsWindow::wl() {
  // 1. The wait cursor; no drawing until the rows are written.
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  grdTeam_->SetRedraw(false);
  grdTeam_->SetForeColor(0);
  SetupStandingsGrid();
  // 2. The filter captions.
  ColorCaption(chkFavorite_);
  ColorCaption(chkDog_);
  // 3 - 7. Every team, then the rows; a failure shows no table at all.
  const AppState& state = context().state();
  table_ = ComputeStandings(state.session, filter_);
  if (table_.Error.empty())
    WriteStandingsRows(*grdTeam_, table_, state.theme.ThemeColor1,
                       FileExists(state.theme.ThemePictureFile));
  else
    ClearStandingsRows(*grdTeam_);
  FitStandingsFont(*grdTeam_, layout_font_.size > 0 ? layout_font_ : grdTeam_->Font());
  grdTeam_->SetRedraw(true);
  if (!table_.Error.empty()) context().host().ShowMessage(table_.Error, "", MsgIcon::None);
}

void StandingsWindow::ColorCaption(QCheckBox* box) {
  SetColor(box, QPalette::WindowText, box->isChecked() ? 0x0000FF : CaptionColor());
}

void StandingsWindow::ThemeApplied() {
  ColorCaption(chkFavorite_);
  ColorCaption(chkDog_);
  // "All Games" stands on its grey under a theme; without one it is white on
  // the window's plain colour like every other caption.
  const bool themed = CaptionColor() == 0;
  SetColor(allgames_, QPalette::WindowText, CaptionColor());
  allgames_->setAutoFillBackground(themed);
}

void StandingsWindow::chkDog_Click() {
  FilterBoxClicked(chkDog_, chkFavorite_);
}

void StandingsWindow::chkFavorite_Click() {
  FilterBoxClicked(chkFavorite_, chkDog_);
}

void StandingsWindow::FilterBoxClicked(QCheckBox* box, QCheckBox* other) {
  // Checked: the other box is unchecked (its own click then does nothing) and
  // the standings refresh. Unchecked: they refresh unless the other is checked.
  if (box->isChecked()) {
    if (other->isChecked()) other->setChecked(false);
    RefreshStandings();
  } else if (!other->isChecked()) {
    RefreshStandings();
  }
}

void StandingsWindow::Graph1_Click() {
  Graph1_->hide();
}

void StandingsWindow::grdSched_MouseButton(int button) {
  if (button != 1) return;
  BackToStandings();
}

void StandingsWindow::grdSched_CellSelected(int32_t, int32_t) {
  BackToStandings();
}

void StandingsWindow::BackToStandings() {
  if (grdSched_->isHidden()) return;
  grdTeam_->show();
  grdSched_->hide();
  wl();
}

void StandingsWindow::grdSched_HeaderClick(int32_t column) {
  GridSortKey key{column, true, GridSortType::Numeric};
  if (column == 1)
    key = {6, false, GridSortType::Numeric};
  else if (column == 2 || column == 4 || column == 7)
    key = {column, false, GridSortType::Text};
  else if (column >= 8 && column <= 10)
    key = {column, true, GridSortType::Text};
  if (key.column > grdSched_->Columns()) return;
  grdSched_->Sort({key});
}

void StandingsWindow::SetGraphStyle(QAction* item, int32_t chartType, int drawWidth, bool redraw) {
  Graph1_->SetDrawWidth(drawWidth);
  Graph1_->SetChartType(chartType);
  if (redraw) {
    try {
      Graph1_->Refresh();
    } catch (const RunTimeError& error) {
      context().host().ShowMessage(error.description(), "", MsgIcon::None);
    }
  }
  if (!item->isChecked()) item->setChecked(true);  // the group unchecks the other three
}

void StandingsWindow::mnuBar_Click() {
  SetGraphStyle(mnuBar_, 0, 1, true);
}

void StandingsWindow::mnuLine_Click() {
  SetGraphStyle(mnuLine_, 1, 2, true);
}

void StandingsWindow::mnuStacked_Click() {
  SetGraphStyle(mnuStacked_, 2, 1, true);
}

void StandingsWindow::mnuPoint_Click() {
  SetGraphStyle(mnuPoint_, 3, 3, true);
}

}  // namespace tavex
