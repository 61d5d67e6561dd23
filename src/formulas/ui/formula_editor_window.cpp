#include "formulas/ui/formula_editor_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "components/twips.h"
#include "components/ui/resizer.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/destroyed_windows.h"
#include "platform/ui/message_host.h"

namespace tavex {

namespace {

// The limits the user can size the window within: 2900 x 940 to 7755 x 3705 twips.
constexpr int Pixels(int twips) {
  return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}
constexpr QSize kMinimumSize{Pixels(2900), Pixels(940)};
constexpr QSize kMaximumSize{Pixels(7755), Pixels(3705)};

// A control placed at its design position in twips.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
  return control;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// Frames and caption labels keep a plain background of their own over the
// window's gradient or colour, so that their black text stays readable.
void KeepPlainBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  KeepPlainBackground(frame);
  return frame;
}

}  // namespace

FormulaEditorWindow::FormulaEditorWindow(ChildContext& context) : context_(context) {
  setObjectName("frmFormula");
  setWindowTitle("Formula");
  setAttribute(Qt::WA_DeleteOnClose);
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);
  setMinimumSize(kMinimumSize);
  setMaximumSize(kMaximumSize);
  resize(kMaximumSize);
  BuildControls();
  ConnectHandlers();
}

FormulaEditorWindow::~FormulaEditorWindow() {
  // Nothing that the destruction of the boxes sends reaches the handlers.
  for (QObject* child : findChildren<QObject*>())
    child->removeEventFilter(this);
}

void FormulaEditorWindow::BuildControls() {
  // The formula list and its buttons.
  fraFormula_ = Place(Frame(this, "fraFormula", "Formula"), 60, 0, 2655, 1155);
  Combo2_ = Place(new QComboBox(fraFormula_), 840, 225, 1740, 315);
  Combo2_->setObjectName("Combo2");
  Combo2_->setProperty("Tag", "Formula:");
  Combo2_->setEditable(true);
  Combo2_->setInsertPolicy(QComboBox::NoInsert);
  cmdSave_ = Place(new QPushButton("Save", fraFormula_), 90, 570, 750, 300);
  cmdSave_->setObjectName("cmdSave");
  cmdDelete_ = Place(new QPushButton("Delete", fraFormula_), 900, 570, 810, 300);
  cmdDelete_->setObjectName("cmdDelete");
  chkExcludeBestWorst_ =
      Place(CheckBox(fraFormula_, "chkExcludeBestWorst", "Exclude Good/Bad"), 120, 870, 2475, 255);

  // The nine value boxes in three columns, each with its caption to its left.
  static const char* const kTags[9] = {"H.F.A.",    "Min. Diff.", "Max. Diff.",
                                       "Offense %", "Defense %",  "Passing %",
                                       "Rushing %", "Turnovers",  "Multiplier"};
  struct Position {
    int left, top, width;
  };
  static const Position kPositions[9] = {{3960, 630, 465}, {3960, 15, 465},  {3960, 315, 465},
                                         {5400, 0, 480},   {5400, 315, 480}, {6840, 315, 480},
                                         {6840, 0, 480},   {5400, 630, 480}, {6840, 630, 480}};
  for (int i = 0; i < 9; ++i) {
    txtFla_[i] =
        Place(new QLineEdit(this), kPositions[i].left, kPositions[i].top, kPositions[i].width, 285);
    txtFla_[i]->setObjectName(QString("txtFla%1").arg(i));
    txtFla_[i]->setProperty("Tag", kTags[i]);
  }

  // The seasons to load and the averages.
  fraDatabase_ = Place(Frame(this, "fraDatabase", "Database"), 60, 1200, 3075, 2055);
  lblNuberOfYears_ =
      Place(new QLabel("Number of years to load at Startup", fraDatabase_), 90, 225, 2400, 390);
  lblNuberOfYears_->setObjectName("lblNuberOfYears");
  lblNuberOfYears_->setWordWrap(true);
  txtYears_ = Place(new QLineEdit("2", fraDatabase_), 2550, 285, 420, 285);
  txtYears_->setObjectName("txtYears");
  line1_ = Place(new QFrame(fraDatabase_), 60, 660, 2955, 30);
  line1_->setObjectName("line1");
  line1_->setFrameShape(QFrame::HLine);
  Label1_ = Place(new QLabel("Rolling Average:", fraDatabase_), 90, 795, 1380, 225);
  Label1_->setObjectName("Label1");
  Combo1_ = Place(new QComboBox(fraDatabase_), 1500, 750, 1470, 315);
  Combo1_->setObjectName("Combo1");
  line2_ = Place(new QFrame(fraDatabase_), 60, 1140, 2955, 30);
  line2_->setObjectName("line2");
  line2_->setFrameShape(QFrame::HLine);
  STD_ = Place(CheckBox(fraDatabase_, "STD", "Season To Date"), 120, 1215, 2800, 255);
  SHA_ = Place(CheckBox(fraDatabase_, "SHA", "Separate Home / Away"), 120, 1485, 2800, 255);
  DHL_ = Place(CheckBox(fraDatabase_, "DHL", "Discard High / Low"), 120, 1755, 2800, 255);

  // The picks to make.
  fraOptions_ = Place(Frame(this, "fraOptions", "Predict Only"), 3420, 1200, 1815, 2055);
  chkHome_ = Place(CheckBox(fraOptions_, "chkHome", "Home Teams"), 120, 255, 1620, 270);
  chkAway_ = Place(CheckBox(fraOptions_, "chkAway", "Away Teams"), 120, 525, 1620, 270);
  chkFav_ = Place(CheckBox(fraOptions_, "chkFav", "Favorites"), 120, 885, 1620, 270);
  chkDog_ = Place(CheckBox(fraOptions_, "chkDog", "UnderDogs"), 120, 1155, 1620, 270);
  chkOver_ = Place(CheckBox(fraOptions_, "chkOver", "Overs"), 120, 1485, 1620, 270);
  chkUnder_ = Place(CheckBox(fraOptions_, "chkUnder", "Unders"), 120, 1755, 1620, 270);

  fraOption_ = Place(Frame(this, "fraOption", "Options"), 5520, 1200, 2100, 1095);
  ChkPowerRating_ =
      Place(CheckBox(fraOption_, "ChkPowerRating", "Use Power Rating"), 120, 300, 1950, 270);
  ChkNoLine_ = Place(CheckBox(fraOption_, "ChkNoLine", "Don't use Line"), 120, 660, 1950, 270);
}

void FormulaEditorWindow::ConnectHandlers() {
  connect(Combo2_, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
  connect(Combo2_, &QComboBox::editTextChanged, this, [this] { Combo2_Change(); });
  connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  // Only the user's click stores the exclusion and rebuilds the list.
  connect(chkExcludeBestWorst_, &QCheckBox::clicked, this,
          [this] { chkExcludeBestWorst_MouseUp(); });
  connect(STD_, &QCheckBox::stateChanged, this, [this] { STD_Click(); });
  connect(Combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { Combo1_Click(); });

  const struct {
    QCheckBox* box;
    int element;
  } options[] = {{SHA_, fpSeparateHomeAway},
                 {DHL_, fpDiscardHighLow},
                 {ChkNoLine_, fpNoLine},
                 {ChkPowerRating_, fpPowerRatings}};
  for (const auto& option : options)
    connect(option.box, &QCheckBox::stateChanged, this,
            [this, option] { Option_Click(option.box, option.element); });

  const struct {
    QCheckBox* box;
    int element;
    QCheckBox* partner;
  } pairs[] = {{chkHome_, fpHomeOnly, chkAway_},    {chkAway_, fpAwayOnly, chkHome_},
               {chkFav_, fpFavoritesOnly, chkDog_}, {chkDog_, fpUnderdogsOnly, chkFav_},
               {chkOver_, fpOversOnly, chkUnder_},  {chkUnder_, fpUndersOnly, chkOver_}};
  for (const auto& pair : pairs)
    connect(pair.box, &QCheckBox::stateChanged, this,
            [this, pair] { Pair_Click(pair.box, pair.element, pair.partner); });

  for (QLineEdit* box : txtFla_)
    box->installEventFilter(this);
  txtYears_->installEventFilter(this);
}

void FormulaEditorWindow::AddCaptionLabels() {
  cResizer captions;
  captions.AddCaptions(this, nullptr, 70, 2, QList<QWidget*>(txtFla_.begin(), txtFla_.end()));
  captions.AddCaptions(this, fraFormula_, 70, 2, {Combo2_});
  for (QLabel* label : findChildren<QLabel*>())
    if (label->objectName().startsWith("ctlLabel")) KeepPlainBackground(label);
}

void FormulaEditorWindow::GetFormulaSettings() {
  tavex::GetFormulaSettings(Controls(), WeekPosition(), SystemDecimalSeparator(), Params());
}

FormulaEditorControls FormulaEditorWindow::Controls() const {
  FormulaEditorControls c;
  for (int i = 0; i < 9; ++i)
    c.txtFla[i] = txtFla_[i]->text().toStdString();
  c.DHL = CheckValue(DHL_);
  c.SHA = CheckValue(SHA_);
  c.STD = CheckValue(STD_);
  c.ChkNoLine = CheckValue(ChkNoLine_);
  c.ChkPowerRating = CheckValue(ChkPowerRating_);
  c.chkHome = CheckValue(chkHome_);
  c.chkAway = CheckValue(chkAway_);
  c.chkFav = CheckValue(chkFav_);
  c.chkDog = CheckValue(chkDog_);
  c.chkOver = CheckValue(chkOver_);
  c.chkUnder = CheckValue(chkUnder_);
  c.Combo1 = Combo1_->currentIndex() < 0 ? std::string() : Combo1_->currentText().toStdString();
  return c;
}

std::string FormulaEditorWindow::FormulaName() const {
  return ListedName();
}

int FormulaEditorWindow::CheckValue(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void FormulaEditorWindow::SetCheckValue(QCheckBox* box, int value) {
  if (value == 2) {
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    return;
  }
  box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
  box->setTristate(false);
}

FormulaArray& FormulaEditorWindow::Params() const {
  return context_.state().session.Formula.FormulaParams;
}

std::filesystem::path FormulaEditorWindow::Folder() const {
  return context_.state().session.ProgramFolder;
}

int FormulaEditorWindow::WeekPosition() const {
  const std::string label = context_.selectedWeekLabel();
  if (label.empty()) return -1;
  const std::vector<std::string>& weeks = context_.state().session.Arrays.WeekLabels;
  const auto found = std::find(weeks.begin(), weeks.end(), label);
  return found == weeks.end() ? -1 : static_cast<int>(found - weeks.begin());
}

QLineEdit* FormulaEditorWindow::TypedBox(QObject* object) const {
  if (object == txtYears_) return txtYears_;
  const auto found = std::find(txtFla_.begin(), txtFla_.end(), object);
  return found == txtFla_.end() ? nullptr : *found;
}

bool FormulaEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* box = TypedBox(watched);
  if (!box) {
    // Another control of the editor: a click on it waits for a refused box.
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        if (ClickWaitsForRefusedBox()) return true;
        break;
      default:
        break;
    }
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      return !KeyPasses(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      // The whole text, selected after the click that brought the focus.
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Leaving for another window or a popup is no leaving of the box.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      BoxLeft(box, reason);
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormulaEditorWindow::BoxLeft(QLineEdit* box, Qt::FocusReason reason) {
  // A box that holds no number gets the focus back, its element and partner
  // unchanged.
  if (const std::string refusal = Refusal(box); !refusal.empty()) {
    refused_box_ = box;
    RefuseLeftBox(box, refusal);
    return;
  }
  if (box == refused_box_) refused_box_ = nullptr;
  if (box == told_box_) told_box_ = nullptr;
  if (box == txtYears_) {
    txtYears_LostFocus();
    return;
  }
  const int index =
      static_cast<int>(std::find(txtFla_.begin(), txtFla_.end(), box) - txtFla_.begin());
  // Left as the focus goes back to a refused box: no refresh, whose runs
  // would be refused; the refused box's leaving refreshes.
  if (refused_box_ && refused_box_ != box && QApplication::focusWidget() == refused_box_) {
    LeaveValueBoxPartners(index);
    return;
  }
  // A click took the focus: the partner box follows at once, the refresh
  // once the press has reached what was clicked, so that the events the
  // refresh lets run cannot hand a button its release before its press.
  if (reason == Qt::MouseFocusReason) {
    LeaveValueBoxPartners(index);
    QTimer::singleShot(0, this, [this] { context_.RefreshActiveChild(false); });
  } else {
    txtFla_LostFocus(index);
  }
}

std::string FormulaEditorWindow::Refusal(QLineEdit* box) const {
  if (box == txtYears_) return YearsRead().refusal;
  const auto index =
      static_cast<int>(std::find(txtFla_.begin(), txtFla_.end(), box) - txtFla_.begin());
  return ValueBoxRefusal(index, box->text().toStdString(), SystemDecimalSeparator());
}

bool FormulaEditorWindow::ClickWaitsForRefusedBox() {
  if (!refused_box_) return false;
  const std::string refusal = Refusal(refused_box_);
  if (refusal.empty()) {
    refused_box_ = nullptr;
    return false;
  }
  // The box has lost the focus without being left (to a run's message, say):
  // it has it back.
  if (!refused_box_->hasFocus() && !refusal_pending_) RefuseLeftBox(refused_box_, refusal);
  return true;
}

bool FormulaEditorWindow::RefusesRun() {
  const ValueBoxesRead boxes = ReadValueBoxes(Controls().txtFla, SystemDecimalSeparator());
  if (boxes.refusal.empty()) return false;
  QLineEdit* box = txtFla_[boxes.box];
  refused_box_ = box;
  // The editor is about to say it itself.
  if (refusal_pending_) return true;
  context_.host().ShowMessage(boxes.refusal +
                                  "\r\nNothing is predicted or tested until the formula "
                                  "editor's box holds a number.",
                              "", MsgIcon::Exclamation);
  told_box_ = box;
  told_text_ = box->text();
  return true;
}

void FormulaEditorWindow::FocusRefusedBox() {
  if (refused_box_) FocusBox(refused_box_);
}

void FormulaEditorWindow::closeEvent(QCloseEvent* event) {
  // The close box hides the editor, which keeps its formula and typed values
  // (so does the end of its window by another program); the program's own
  // close unloads it.
  if (event->spontaneous() || DestroyedWindows::ClosingFromOutside(*this)) {
    hide();
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tavex
