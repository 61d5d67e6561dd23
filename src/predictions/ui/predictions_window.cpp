#include "predictions/ui/predictions_window.h"
#include "components/ui/band_picture.h"
#include "components/ui/kv_get.h"
#include "components/ui/screen_rows.h"
#include "platform/run_time_error.h"
#include "predictions/ui/published_predictions.h"
#include "shell/ui/rich_edit_window.h"

#include <QApplication>
#include <QHeaderView>
#include <optional>

#include "components/twips.h"
#include "components/ui/mouse_pointer.h"
#include "platform/files.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "predictions/ui/prediction_grid_view.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/toolbar_pictures.h"

namespace tavex {

namespace {

// The check of "Save &Formulas", kept between loads.
const Setting<bool> kPredSaveFormulas{"Preference", "PredSaveFormulas", false};

constexpr uint32_t kFormBackColor = 0xC0C0C0;

// The grid draws nothing while it lives, and once when it ends, however the
// work in between ends (a grid gone meanwhile is left alone).
class RedrawOff {
 public:
  explicit RedrawOff(Grid& grid) : grid_(&grid) { grid_->SetRedraw(false); }
  ~RedrawOff() {
    if (grid_) grid_->SetRedraw(true);
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  QPointer<Grid> grid_;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, bool checkable) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setCheckable(checkable);
  button->setFont(QFont("Tahoma"));
  return button;
}

}  // namespace

// The host of the window's Predictions: the window while it is there; once
// it has gone, the program without a progress bar.
struct PredictionsWindow::Core : PredictionsHost {
  Core(ChildContext& context, PredictionsWindow& window)
      : context(context), window(&window), p(context.state().session, *this) {}
  PredictionsHost* Window() {
    return window ? static_cast<PredictionsHost*>(window.data()) : nullptr;
  }
  EditorBoxes Editor() override { return Window() ? Window()->Editor() : EditorBoxes{}; }
  void GetFormulaSettings() override { context.GetFormulaSettings(); }
  void PumpEvents() override { context.host().PumpEvents(); }
  void ShowProgress(bool visible) override {
    if (Window()) Window()->ShowProgress(visible);
  }
  void SetProgress(int value, const std::string& caption) override {
    if (Window()) Window()->SetProgress(value, caption);
  }

  ChildContext& context;
  QPointer<PredictionsWindow> window;
  Predictions p;
};

PredictionsWindow::PredictionsWindow(ChildContext& context)
    : ChildWindow(context, kTraits),
      core_(std::make_shared<Core>(context, *this)),
      p_(core_->p),
      outputs_(context) {
  p_.DecimalSeparator = SystemDecimalSeparator();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kFormBackColor));
  setPalette(palette);
  setAutoFillBackground(true);
  BuildControls();
  BuildMenus();
  Form_Load();
}

PredictionsWindow::~PredictionsWindow() = default;

void PredictionsWindow::BuildControls() {
  cmdSmartPred_ = MakeButton(this, "cmdSmartPred", "Smart Predict", false);
  VSElastic2_ = MakeButton(this, "VSElastic2", "Pool Picks", true);
  otherfac_ = MakeButton(this, "otherfac", "Other Factors", true);
  oubut_ = MakeButton(this, "oubut", "Over / Under", true);
  CmdConsensus_ = MakeButton(this, "CmdConsensus", "Consensus", false);
  CmdWeb_ = MakeButton(this, "CmdWeb", "Web Info.", false);
  cmdpred_ = MakeButton(this, "cmdpred", "Command1", false);
  cmdpred_->hide();
  KvGet_ = new KvGet(context().state().session.ProgramFolder, this);
  ProgBar_ = new ProgBar(this);
  ProgBar_->setObjectName("ProgBar");
  ProgBar_->hide();
  Grid_ = new Grid(this);
  Grid_->setObjectName("Grid");
  Grid_->setWordWrap(false);
  Grid_->setTextElideMode(Qt::ElideRight);
  // The grid control's own font; the header and the frame take the 300 twips
  // the grid's height keeps for them.
  Grid_->SetFont(GridFont{});
  Grid_->horizontalHeader()->setFixedHeight(kPredictionHeaderTwips / kTwipsPerPixel -
                                            2 * Grid_->frameWidth());
  fraFileBox_ = new ConsensusFrame(this);
  fraFileBox_->hide();

  // Where the controls stand at the design size.
  constexpr int kStripTop = 4, kStripHeight = 28;
  int x = 8;
  for (QPushButton* button :
       {cmdSmartPred_, VSElastic2_, otherfac_, oubut_, CmdConsensus_, CmdWeb_}) {
    button->setGeometry(x, kStripTop, 96, kStripHeight);
    x += 104;
  }
  ProgBar_->setGeometry(18, 38, kPredictionGridWidth, 22);
  Grid_->setGeometry(18, 64, kPredictionGridWidth, 300);
  fraFileBox_->setGeometry(88, 64, 460, 260);

  connect(cmdpred_, &QPushButton::clicked, this, [this] { cmdpred_Click(); });
  connect(VSElastic2_, &QPushButton::clicked, this, [this] { VSElastic2_Click(); });
  connect(otherfac_, &QPushButton::clicked, this, [this] { otherfac_Click(); });
  connect(oubut_, &QPushButton::clicked, this, [this] { oubut_Click(); });
  connect(CmdWeb_, &QPushButton::clicked, this, [this] { CmdWeb_Click(); });
  connect(KvGet_, &KvGet::DocReceived, this,
          [this](const QString&, const QString& handle, qint32, const QImage&) {
            if (handle == kPredictionsHandle) KvGet_DocReceived();
          });
  connect(KvGet_, &KvGet::Error, this,
          [this](const QString& description, qint16, const QString& handle) {
            if (handle == kPredictionsHandle) KvGet_Error(description);
          });
  connect(CmdConsensus_, &QPushButton::clicked, this, [this] { CmdConsensus_Click(); });
  connect(cmdSmartPred_, &QPushButton::clicked, this, [this] { cmdSmartPred_Click(); });
  connect(Grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { Grid_HeaderClick(section + 1); });
  connect(fraFileBox_->CmdClose(), &QPushButton::clicked, this, [this] { CmdClose_Click(); });
  connect(File1(), &FormulaFileList::Dropped, this,
          [this](const QString& source, const std::vector<std::string>& names) {
            File1_DragDrop(source, names);
          });
  connect(File2(), &FormulaFileList::Dropped, this,
          [this](const QString& source, const std::vector<std::string>& names) {
            File2_DragDrop(source, names);
          });
}

void PredictionsWindow::BuildMenus() {
  mnuFile_ = new QMenu("&File", this);
  Print_ = mnuFile_->addAction("&Print...", this, [this] { Print_Click(); });
  pHTML_ = mnuFile_->addAction("&HTML Print", this, [this] { pHTML_Click(); });
  HTML_ = mnuFile_->addAction("&Export to HTML", this, [this] { HTML_Click(); });
  exit_ = mnuFile_->addAction("E&xit", this, [this] { exit_Click(); });
  Consen_ = new QMenu("&Consensus", this);
  SUConsensus_ = Consen_->addAction("&Set Up Consensus", this, [this] { SUConsensus_Click(); });
  sPred_ = new QMenu("&Smart Predict", this);
  sFomulas_ = sPred_->addAction("Save &Formulas");
  sFomulas_->setCheckable(true);
  connect(sFomulas_, &QAction::triggered, this, [this] { sFomulas_Click(); });
  // "&Help" has no items: a command of the menu bar itself, which opens the
  // help page at this window's section.
  Help_ = NewHelpMenu(this);
  connect(Help_->menuAction(), &QAction::triggered, this, [this] { Help_Click(); });
}

void PredictionsWindow::Form_Load() {
  AppState& state = context().state();
  Session& session = state.session;
  // 2. The check of "Save &Formulas".
  sFomulas_->setChecked(kPredSaveFormulas.get());
  p_.SaveFormulas = sFomulas_->isChecked();
  // 3. The buttons and boxes on the picture of the main window's band.
  BandPicture(state.theme.BackgroundFile)
      .LayUnder({VSElastic2_, oubut_, otherfac_, CmdWeb_, CmdConsensus_, cmdSmartPred_});
  // 6. The default formula while no formula file has been loaded.
  LoadDefaultFormula(session);
  // 7. The grid's width and columns: the design's width on a small screen,
  // wider as the rows grow on a larger one.
  const int32_t grid_width = ScreenScaledWidth(*this, kPredictionGridWidth);
  SetupPredictionColumns(*Grid_, grid_width);
  ProgBar_->resize(grid_width, ProgBar_->height());
  // 8, 9. The consensus folders and the two file lists.
  if (const std::string error = CreateConsensusFolders(session.ProgramFolder); !error.empty())
    ShowError(error);
  PointFileLists();
  // 10. The progress bar in the theme's second colour.
  ProgBar_->SetBarColor(state.theme.ThemeColor2);
  // The design size, then 11. the strip of buttons across the window.
  resize(9540 / kTwipsPerPixel, 5205 / kTwipsPerPixel);
  Resize_ = new cResizer(this);
  Resize_->AddRule(10, this, 100,
                   {cmdSmartPred_, VSElastic2_, otherfac_, oubut_, CmdConsensus_, CmdWeb_});
  Resize_->TargetForm(this);
}

void PredictionsWindow::Form_Activate() {
  if (!RunPredictions()) return;
  BuildReportMenu();
  CentreGrid();
}

void PredictionsWindow::Form_Unload() {
  // A run in progress ends after its formula in hand.
  SwitchingAway();
  context().state().session.Formula.FormulaParams[fpTotalsMode] = 0;
  kPredSaveFormulas.set(sFomulas_->isChecked());
}

void PredictionsWindow::ThemeApplied() {
  const ThemeState& theme = context().state().theme;
  ColourPredictionRows(*Grid_, theme.ThemeColor1, FileExists(theme.ThemePictureFile));
  ProgBar_->SetBarColor(theme.ThemeColor2);
}

void PredictionsWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  CentreGrid();
}

void PredictionsWindow::CentreGrid() {
  Grid_->move((width() - Grid_->width()) / 2, Grid_->y());
  ProgBar_->move((width() - ProgBar_->width()) / 2, ProgBar_->y());
  fraFileBox_->move((width() - fraFileBox_->width()) / 2, fraFileBox_->y());
}

void PredictionsWindow::BuildReportMenu() {
  if (!cPop_) {
    cPop_ = new QMenu(this);
    cPop_->setObjectName("cPop");
  }
  cPop_->clear();
  // The main window's menu pictures: 15 a report on the screen, 16 a printed one.
  const std::pair<const char*, int> items[] = {{"View Consensus", kMenuPictureView},
                                               {"Print Consensus", kMenuPicturePrint},
                                               {"View All Consensus", kMenuPictureView},
                                               {"View Range", kMenuPictureView},
                                               {"Print Range", kMenuPicturePrint}};
  for (const auto& [caption, picture] : items)
    cPop_->addAction(MenuPicture(picture), caption);
}

// ---- the prediction run ----

void PredictionsWindow::refresh() {
  // A run lets events run: the refresh they bring (a change of week or year)
  // waits for its end rather than run inside it.
  if (Running()) {
    refresh_pending_ = true;
    return;
  }
  cmdpred_->click();
}

void PredictionsWindow::SeasonChanging() {
  if (Running()) p_.RequestStop();
}

void PredictionsWindow::SwitchingAway() {
  if (!Running()) return;
  p_.RequestStop();
  context().GetFormulaSettings();
}

void PredictionsWindow::cmdpred_Click() {
  if (running_) return;
  p_.ClearRows();
  Grid_->Clear();
  RunPredictions();
}

bool PredictionsWindow::RunPredictions() {
  return Run([this] { return p_.RunPredictions(); });
}

bool PredictionsWindow::Run(const std::function<std::string()>& run) {
  if (running_) return false;
  const WhileLoaded<PredictionsWindow> self(this);
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  std::string error;
  {
    // The grid draws nothing from the run's start (not before: a run refused
    // shows its message over the grid emptied) to its rows.
    std::optional<RedrawOff> redraw;
    const bool ran = RunAlone([&] {
      redraw.emplace(*Grid_);
      p_.PoolPicks = VSElastic2_->isChecked();
      error = run();
    });
    if (!ran) return false;
    ShowRows();
  }
  ShowError(error);
  RefreshHeldBack();
  return !self.isNull();
}

bool PredictionsWindow::RunAlone(const std::function<void()>& work) {
  if (running_) return false;
  // Every run and report starts on the formula editor's formula as it shows,
  // or not at all: then the grid shows no figures of another formula either.
  if (!context().TakeEditorFormula()) {
    p_.ClearRows();
    Grid_->Clear();
    return false;
  }
  const std::shared_ptr<Core> core = core_;
  const WhileLoaded<PredictionsWindow> self(this);
  // The buttons rest meanwhile; the one with the keyboard has it back after.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  running_ = true;
  EnableRunButtons(false);
  // The run may put other formulas in place of the editor's meanwhile, and
  // reads the seasons engine call after engine call.
  context().HoldFormula(title().toStdString());
  context().HoldSeasons(title().toStdString());
  const auto release = [&] {
    core->context.HoldSeasons("");
    core->context.HoldFormula("");
  };
  try {
    work();
  } catch (...) {
    // Memory that ran out in the run: what rests comes back, as after a stop.
    release();
    core->p.ClearStop();
    if (self) {
      running_ = false;
      EnableRunButtons(true);
    }
    throw;
  }
  release();
  if (!self) {
    // Unloaded meanwhile: the current formula tests sides, as the unload left it.
    core->p.ClearStop();
    core->context.state().session.Formula.FormulaParams[fpTotalsMode] = 0;
    return false;
  }
  running_ = false;
  p_.ClearStop();
  EnableRunButtons(true);
  const QWidget* now = QApplication::focusWidget();
  if (focused && isAncestorOf(focused) && (!now || isAncestorOf(now))) focused->setFocus();
  return true;
}

void PredictionsWindow::EnableRunButtons(bool enabled) {
  for (QPushButton* button :
       {cmdpred_, cmdSmartPred_, VSElastic2_, otherfac_, oubut_, CmdConsensus_})
    button->setEnabled(enabled);
}

void PredictionsWindow::RefreshHeldBack() {
  if (running_ || !refresh_pending_) return;
  refresh_pending_ = false;
  // The week chosen meanwhile, which the run's formula kept out, and the
  // editor's formula.
  context().GetFormulaSettings();
  cmdpred_->click();
}

void PredictionsWindow::ShowRows() {
  const ThemeState& theme = context().state().theme;
  ShowPredictionRows(*Grid_, p_.Rows, ScreenRowHeight(*this), theme.ThemeColor1,
                     FileExists(theme.ThemePictureFile));
}

void PredictionsWindow::VSElastic2_Click() {
  RunPredictions();
}

void PredictionsWindow::otherfac_Click() {
  Run([this] { return p_.SetOtherFactors(otherfac_->isChecked()); });
}

void PredictionsWindow::oubut_Click() {
  if (Run([this] { return p_.SetOverUnder(oubut_->isChecked()); })) PointFileLists();
}

void PredictionsWindow::Grid_HeaderClick(int32_t column) {
  const HeaderSortRule rule = HeaderSort(column);
  Grid_->Sort({{column, rule.Descending, rule.Numeric ? GridSortType::Numeric : GridSortType::Text,
                p_.DecimalSeparator}});
}

// ---- menus ----

void PredictionsWindow::exit_Click() {
  context().UnloadAllForms();
}

void PredictionsWindow::Help_Click() {
  ShowHelpFile(title().toStdString());
}

void PredictionsWindow::sFomulas_Click() {
  p_.SaveFormulas = sFomulas_->isChecked();
}

void PredictionsWindow::ShowError(const std::string& error) {
  if (!error.empty()) context().host().ShowMessage(error, "", MsgIcon::None);
}

}  // namespace tavex

namespace tavex {

void PredictionsWindow::CmdWeb_Click() {
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  // One download at a time: the button waits for its outcome.
  CmdWeb_->setEnabled(false);
  const PublishedPredictions document = ReadPublishedPredictions();
  web_address_ = document.address;
  try {
    GetPublishedPredictions(*KvGet_, document);
  } catch (const RunTimeError& error) {
    KvGet_Error(QString::fromStdString(error.what()));
    return;
  }
  context().host().PumpEvents();
}

void PredictionsWindow::KvGet_DocReceived() {
  CmdWeb_->setEnabled(true);
  ShowDocumentViewer(context(),
                     (context().state().session.ProgramFolder / kPredictionsFile).string());
}

void PredictionsWindow::KvGet_Error(const QString& description) {
  context().host().ShowMessage(
      PublishedPredictionsErrorText(web_address_, description.toStdString()), "", MsgIcon::None);
  CmdWeb_->setEnabled(true);
}

}  // namespace tavex
