#include "formulas/ui/test_window.h"

#include <QApplication>
#include <algorithm>

#include "components/twips.h"
#include "components/ui/prog_bar.h"
#include "components/ui/resizer.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "season/team_tables.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/rich_edit_window.h"

namespace tavex {

namespace {

// The window's preferences (section "Preference").
const Setting<bool> kSortbyWin{"Preference", "SortbyWin", false};
const Setting<std::string> kSaveFormulasUL{"Preference", "SaveFormulasUL", "0"};
const Setting<std::string> kSaveFormulasUU{"Preference", "SaveFormulasUU", "100"};
const Setting<std::string> kSaveFormulasPL{"Preference", "SaveFormulasPL", "0"};
const Setting<std::string> kSaveFormulasPU{"Preference", "SaveFormulasPU", "100"};
const Setting<std::string> kMinGames{"Preference", "Min Games", "0"};

constexpr const char* kLogName = "FormulaList.txt";

}  // namespace

TestWindow::TestWindow(ChildContext& context)
    : ChildWindow(context, kTraits),
      context_(context),
      separator_(SystemDecimalSeparator()),
      engine_(std::make_shared<TestEngine>(context.state().session.Arrays,
                                           context.state().session.Formula)) {
  BuildControls();
  BuildMenus();
  // The one-shot start of a test.
  m_Timer_ = new QTimer(this);
  m_Timer_->setSingleShot(true);
  m_Timer_->setInterval(10);
  connect(m_Timer_, &QTimer::timeout, this, [this] { m_Timer_ThatTime(); });
  // The engine's events; a window closed while its engine runs hears none.
  KvPredict& engine = engine_->KvPredict1;
  const WhileLoaded<TestWindow> self(this);
  engine.Folder = Folder();
  engine.Threads = 0;
  engine.Progress = [self](FormulaRecord& best, FormulaRecord& worst, const std::string& percent,
                           const std::string& breakdown) {
    if (self) self->KvPredict1_Progress(best, worst, percent, breakdown);
  };
  engine.Done = [self] {
    if (self) self->KvPredict1_Done();
  };
  engine.PumpEvents = [self] {
    if (self) self->PumpEvents(false);
  };
  ConnectHandlers();
  ConnectBoxes();
  Form_Load();
}

TestWindow::~TestWindow() = default;

CurrentFormula& TestWindow::Formula() const {
  return context_.state().session.Formula;
}

std::filesystem::path TestWindow::Folder() const {
  return context_.state().session.ProgramFolder;
}

int TestWindow::SelectedWeekPosition() const {
  const std::string label = context_.selectedWeekLabel();
  const std::vector<std::string>& weeks = context_.state().session.Arrays.WeekLabels;
  const auto found = std::find(weeks.begin(), weeks.end(), label);
  return label.empty() || found == weeks.end() ? -1 : static_cast<int>(found - weeks.begin());
}

// ---------------------------------------------------------------- load

void TestWindow::Form_Load() {
  const FormulaArray& f = Formula().FormulaParams;
  // 1, 2. The four tabs over borderless pages.
  for (const char* caption : {"Options", "Save", "Best/Worst", "Breakdown"})
    Tab1_->AddTab(caption);
  Tab1_TabClick(1);
  // 4. The limit lists.
  for (int week = 1; week <= 21; ++week) {
    cboLimitStart_->addItem(QString::number(week));
    cboLimitEnd_->addItem(QString::number(week));
  }
  cboLimitStart_->setCurrentIndex(0);
  cboLimitEnd_->setCurrentIndex(20);
  // 5, 6. The week boxes from the first week of the selected week's season to it.
  FillWeekBoxes();
  // 7, 8. The preferences, and the criteria from their boxes.
  ReadPreferences();
  CurrentFormula& formula = TestFormula();
  const std::array<QLineEdit*, 5> criteria = {txtUnitLower_, txtUnitUpper_, txtPercentLower_,
                                              txtPercentUpper_, txtMin_};
  // A stored text that holds no number counts for nothing here; a test
  // refuses its box by name.
  for (size_t i = 0; i < criteria.size(); ++i) {
    const TypedNumber typed = ReadTypedNumber(criteria[i]->text().toStdString(),
                                              {"", false, {}, {}, 0.0, true}, separator_);
    formula.FormulaCriteria[i] = typed.taken() ? static_cast<float>(typed.value) : 0.0f;
  }
  // 9. Boxes that only show.
  for (QLineEdit* box : {Text1_[5], Text2_[5], Text1_[7], Text2_[7]})
    box->setReadOnly(true);
  for (int i = 0; i <= 11; ++i)
    if (i != 2) {
      best_[i]->setReadOnly(true);
      worst_[i]->setReadOnly(true);
    }
  for (QLineEdit* box : txtBest_)
    box->setReadOnly(true);
  // 11. The ranges from the current formula.
  TestControls ranges;
  SetRangeBoxes(f, separator_, ranges);
  SetRangeTexts(ranges);
  CboEndWeek_->setCurrentIndex(static_cast<int>(rt::RoundHalfEven(f[fpCurrentWeek])) - 1);
  // 12. The situation boxes, each with its own handling.
  SetSituationBoxes(SituationBoxes(f, false));
  // 13. The team boxes.
  FillTeamBoxes();
  // 14 - 16.
  engine_->KvPredict1.ClearBest();
  resize(9480 / kTwipsPerPixel, 4860 / kTwipsPerPixel);
  LoadedYearIndex = context_.state().session.Arrays.CurrentYear;
  // 17. Caption labels, then the layout rules over every control and label.
  AddCaptionLabels();
  m_Resizer_ = new cResizer(this);
  m_Resizer_->AddPropotional(this);
  m_Resizer_->AddFontResizing(this);
  // The option buttons keep their proportional height: capped at 330 twips
  // they could not hold their captions at the fonts of a large window.
  m_Resizer_->AddMaxHeight(
      330, {cmdStart_, cmdStop_, cmdOtherFac_, cmdOU_, cmdAllForm_, cmdLog_, cmdBest_, cmdWorst_});
  m_Resizer_->AddRule(10, this, 150, {cmdStart_, cmdStop_, cmdOtherFac_, cmdOU_, cmdAllForm_});
  connect(m_Resizer_, &cResizer::AfterResizing, this, [this] { Form_Resize(); });
  m_Resizer_->TargetForm(this);
  Form_Resize();
  loading_ = false;
}

void TestWindow::ReadPreferences() {
  if (kSortbyWin.get()) SortByW_->setChecked(true);
  // A stored value that is no number is reported; its box keeps its state.
  const std::pair<const char*, QCheckBox*> checks[] = {
      {"Show Weekly", chkFast_}, {"Quick Mode", chkLinear_}, {"SaveFormulas", ChkSaveFormulas_}};
  for (const auto& [key, box] : checks) {
    const std::string text = Setting<std::string>("Preference", key, "0").get();
    if (!rt::IsNumeric(text)) {
      context_.host().ShowMessage("Type mismatch", "", MsgIcon::None);
      continue;
    }
    box->setChecked(rt::Val(text) != 0);
  }
  txtUnitLower_->setText(QString::fromStdString(kSaveFormulasUL.get()));
  txtUnitUpper_->setText(QString::fromStdString(kSaveFormulasUU.get()));
  txtPercentLower_->setText(QString::fromStdString(kSaveFormulasPL.get()));
  txtPercentUpper_->setText(QString::fromStdString(kSaveFormulasPU.get()));
  txtMin_->setText(QString::fromStdString(kMinGames.get()));
}

void TestWindow::FillWeekBoxes() {
  const SeasonArrays& arrays = context_.state().session.Arrays;
  const QSignalBlocker start_blocker(CboStartWeek_), end_blocker(CboEndWeek_);
  CboStartWeek_->clear();
  CboEndWeek_->clear();
  for (const std::string& label : arrays.WeekLabels) {
    CboStartWeek_->addItem(QString::fromStdString(label));
    CboEndWeek_->addItem(QString::fromStdString(label));
  }
  if (arrays.YearFirstWeek.empty()) return;
  const auto [first, last] = DefaultWeekRange(arrays, Formula().FormulaParams[fpCurrentWeek]);
  CboStartWeek_->setCurrentIndex(first);
  CboEndWeek_->setCurrentIndex(last);
}

void TestWindow::FillTeamBoxes() {
  const Session& session = context_.state().session;
  int16_t year = 0;
  std::vector<QString> names;
  for (int team = 1; team <= kTeamCount; ++team) {
    year = 0;
    const std::string name = TeamName(team, year, 3, session);
    if (!name.empty()) names.push_back(QString::fromStdString(name));
  }
  std::sort(names.begin(), names.end());
  for (QComboBox* box : {Combo1_, Combo2_}) {
    const QSignalBlocker blocker(box);
    box->clear();
    for (const QString& name : names)
      box->addItem(name);
    box->setCurrentIndex(-1);
    box->setEditText("None");
  }
}

void TestWindow::AddCaptionLabels() {
  cResizer captions;
  QList<QWidget*> left = {txtrola_[0]};
  for (int row = 1; row <= 9; ++row)
    left << Text1_[row];
  left << SortByW_;
  captions.AddCaptions(this, nullptr, 60, 2, left);
  captions.AddCaptions(this, fraSingleGame_, 60, 2, {Combo1_, Combo2_});
  captions.AddCaptions(this, fraLimitWeeks_, 60, 2, {cboLimitStart_, cboLimitEnd_});
  QList<QWidget*> results;
  for (int box = 0; box <= 8; ++box)
    results << best_[box];
  results << best_[12];
  captions.AddCaptions(this, picTab_[2], 60, 2, results);
}

// ---------------------------------------------------------------- unload

void TestWindow::Form_Unload() {
  // A running test ends after its current formula; the window does not wait.
  if (running_) RequestStop();
  // 1. The ranking and the criteria as they stand.
  kSortbyWin.set(SortByW_->isChecked());
  kSaveFormulasUL.set(txtUnitLower_->text().toStdString());
  kSaveFormulasUU.set(txtUnitUpper_->text().toStdString());
  kSaveFormulasPL.set(txtPercentLower_->text().toStdString());
  kSaveFormulasPU.set(txtPercentUpper_->text().toStdString());
  kMinGames.set(txtMin_->text().toStdString());
  // 2, 3. The editor's formula again, on sides, without other factors (the
  //       window's tests never changed the current formula).
  context_.GetFormulaSettings();
  Formula().FormulaParams[fpTotalsMode] = 0;
  Formula().FormulaParams[fpOtherFactors] = 0;
}

// ---------------------------------------------------------------- refresh

void TestWindow::refresh() {
  Command1_->click();
}

void TestWindow::Command1_Click() {
  // A running test keeps its tables; its end shows the editor's formula again
  // (and refreshes when the year changed meanwhile). The editor listing the
  // files of a test changes nothing here.
  if (running_ || listing_files_) return;
  const Session& session = context_.state().session;
  const FormulaArray& f = session.Formula.FormulaParams;
  // 1. A new year: the week and team boxes afresh.
  if (session.Arrays.CurrentYear != LoadedYearIndex) {
    LoadedYearIndex = session.Arrays.CurrentYear;
    FillWeekBoxes();
    FillTeamBoxes();
  }
  // 2. The ranges, both ends the current formula's.
  TestControls ranges;
  SetRangeBoxes(f, separator_, ranges);
  SetRangeTexts(ranges);
  // 3. The situation boxes of the mode in force.
  SetSituationBoxes(SituationBoxes(f, cmdOU_->isChecked()));
  // 4.
  engine_->KvPredict1.ClearBest();
}

void TestWindow::SetRangeTexts(const TestControls& c) {
  for (int i = 0; i < 2; ++i)
    txtrola_[i]->setText(QString::fromStdString(c.txtrola[i]));
  for (int row = 1; row <= 9; ++row) {
    Text1_[row]->setText(QString::fromStdString(c.Text1[row]));
    Text2_[row]->setText(QString::fromStdString(c.Text2[row]));
  }
}

void TestWindow::SetSituationBoxes(const std::array<int, 4>& values) {
  const std::array<QCheckBox*, 4> boxes = {chkHome_, chkAway_, chkFav_, chkDog_};
  for (size_t i = 0; i < boxes.size(); ++i)
    boxes[i]->setChecked(values[i] == 1);
}

// ---------------------------------------------------------------- pages

void TestWindow::Form_Resize() {
  const QRect client = Tab1_->ClientArea();
  if (client.width() <= 0 || client.height() <= 0) return;
  for (QWidget* page : picTab_)
    page->setGeometry(client);
  vbaRE_->setGeometry(client);
  PlaceFrameSwitches();
}

void TestWindow::ThemeApplied() {
  // The pages and the tabs keep a plain background of their own: their
  // texts stay the desktop's, whatever colour the window's captions take.
  const QColor plain = QApplication::palette().color(QPalette::WindowText);
  for (QWidget* page : {picTab_[0], picTab_[1], picTab_[2], static_cast<QWidget*>(Tab1_)}) {
    QList<QWidget*> texts = {page};
    for (QLabel* label : page->findChildren<QLabel*>())
      texts << label;
    for (QWidget* text : texts) {
      QPalette palette = text->palette();
      palette.setColor(QPalette::WindowText, plain);
      text->setPalette(palette);
    }
  }
  // Captions standing on the window's own background take its caption colour.
  const QColor color = ToQColor(CaptionColor());
  QList<QWidget*> captions = {SortByW_, sortbyu_};
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    captions << label;
  for (QWidget* caption : captions) {
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, color);
    caption->setPalette(palette);
  }
}

// ---------------------------------------------------------------- log, help, exit

void TestWindow::cmdLog_Click() {
  const std::filesystem::path log = Folder() / kLogName;
  if (!FileExists(log.string())) {
    context_.host().ShowMessage(
        "There is currently no log. It will be created when you run a test with the log option "
        "turned on.",
        "No Log Yet", MsgIcon::Information);
    return;
  }
  ShowDocumentViewer(context_, log.string());
}

void TestWindow::Help_Click() {
  ShowHelpFile(title().toStdString());
}

void TestWindow::exit_Click() {
  context_.UnloadAllForms();
}

}  // namespace tavex
