// The Test Formula window's controls where the design puts them (twips).
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "components/ui/band_picture.h"
#include "components/ui/prog_bar.h"
#include "components/ui/readable_text.h"
#include "components/ui/twips_rect.h"
#include "formulas/ui/test_window.h"

namespace tavex {

namespace {

constexpr uint32_t kRed = 0x0000FF;

// The size is fractional, so it goes through setPointSizeF; setPointSize takes whole points.
QFont Tahoma(bool bold = false) {
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

// Returns the control with its own type, so that creating, naming and placing it can end in an
// assignment to a typed member. The rectangle is relative to the control's parent, which also owns
// the control.
template <class Control>
Control* Named(Control* control, const QString& name, const QRect& at) {
  control->setObjectName(name);
  control->setGeometry(at);
  return control;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, const QRect& at) {
  return Named(new QCheckBox(caption, parent), name, at);
}

// The tag is kept as the dynamic property "Tag" and holds the words that belong to the box, such
// as "Rolling Average" for the first of a pair and "to" for the second. With a null tag the
// property is not set at all.
QLineEdit* Box(QWidget* parent, const QString& name, const QRect& at, const char* tag = nullptr) {
  auto* box = Named(new QLineEdit(parent), name, at);
  if (tag) box->setProperty("Tag", tag);
  return box;
}

QLabel* Label(QWidget* parent, const char* text, const QRect& at, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  label->setFont(Tahoma(bold));
  return label;
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, const QRect& at) {
  return Named(new QGroupBox(caption, parent), name, at);
}

// A page: a plain background of its own, so that its black captions stay
// readable over the window's gradient.
QWidget* Page(QWidget* parent, const char* name) {
  // A child widget normally lets its parent's background show through; auto-fill makes it paint
  // its own.
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  page->setAutoFillBackground(true);
  return page;
}

}  // namespace

// Creates every control the handlers and Controls() rely on, so it has to run before
// ConnectHandlers and ConnectBoxes. The order inside matters too: the pages must exist before
// their builders put controls on them, and the builders must run before the band picture is laid
// under the buttons they create.
void TestWindow::BuildControls() {
  setFont(Tahoma());
  // The buttons' face: the main window's band picture, when there is one.
  const BandPicture band(context_.state().theme.BackgroundFile);
  // For buttons whose parent is at hand here. The three on the pages are made by the page builders
  // and get their band further down.
  auto button = [&](const char* name, const char* caption, const QRect& at, QWidget* parent) {
    auto* b = Named(new QPushButton(caption, parent), name, at);
    band.LayUnder(b);
    return b;
  };

  // The top row.
  cmdStart_ = button("cmdStart", "Start", TwipsRect(0, 0, 1680, 300), this);
  cmdStop_ = button("cmdStop", "Stop", TwipsRect(1935, 0, 1695, 300), this);
  cmdStop_->setEnabled(false);
  cmdOtherFac_ = button("cmdOtherFac", "Other Factors", TwipsRect(3720, 0, 1695, 300), this);
  cmdOU_ = button("cmdOU", "Testing Sides", TwipsRect(5520, 0, 1680, 300), this);
  // Without this the two buttons would not hold a pressed state: toggled would never fire,
  // cmdOU_Click would not run and isChecked() would stay false.
  for (QPushButton* push : {cmdOtherFac_, cmdOU_})
    push->setCheckable(true);
  cmdAllForm_ = button("cmdAllForm", "View All Formulas", TwipsRect(7320, 0, 1695, 300), this);

  // The week range, the rolling average and the nine ranges.
  CboStartWeek_ = Named(new QComboBox(this), "CboStartWeek", TwipsRect(480, 360, 1470, 315));
  CboStartWeek_->setProperty("Tag", "Run from");
  CboEndWeek_ = Named(new QComboBox(this), "CboEndWeek", TwipsRect(2115, 360, 1500, 315));
  CboEndWeek_->setProperty("Tag", "to");
  txtrola_[0] = Box(this, "txtrola0", TwipsRect(1560, 720, 390, 285), "Rolling Average");
  txtrola_[1] = Box(this, "txtrola1", TwipsRect(2100, 720, 390, 285), "to");
  txtrola_[0]->setText("2");
  txtrola_[1]->setText("10");
  // Entry 0 is blank because rows count from 1, so a row number can index the table directly.
  static const char* const kRowTags[10] = {
      "",          "Min. Point Diff.", "Max. Point Diff.", "Home Field Adv.", "% Offense",
      "% Defense", "% Rushing",        "% Passing",        "Turnover Value",  "Pred. Score Mult."};
  for (int row = 1; row <= 9; ++row) {
    // Rows are 320 twips apart and the boxes 285 high, which leaves a gap of 35. Row 1 starts at
    // 1040 and row 9 at 3600, ending at 3885, just above the current-best boxes at 3960.
    const int top = 1040 + 320 * (row - 1);
    Text1_[row] =
        Box(this, QString("Text1_%1").arg(row), TwipsRect(1560, top, 390, 285), kRowTags[row]);
    Text2_[row] = Box(this, QString("Text2_%1").arg(row), TwipsRect(2100, top, 390, 285), "to");
  }
  for (QWidget* red : {static_cast<QWidget*>(CboStartWeek_), static_cast<QWidget*>(CboEndWeek_)})
    SetReadableTextColour(red, kRed);
  for (int row = 1; row <= 9; ++row)
    for (QLineEdit* box : {Text1_[row], Text2_[row]})
      SetReadableTextColour(box, kRed);

  // The current best, the ranking and the progress bar.
  // Record, win % and units ("35.3 units" needs the widest box).
  static const char* const kBestTexts[3] = {"0-0-0", "100%", "0"};
  // Left edges are 840 apart, at 360, 1200 and 2040, so the first two boxes can be 780 wide with a
  // gap of 60. The last has no neighbour in its row and ends at 3420, short of the tab strip at
  // 3735.
  static const int kBestWidths[3] = {780, 780, 1380};
  for (int i = 0; i < 3; ++i) {
    txtBest_[i] =
        Box(this, QString("txtBest%1").arg(i), TwipsRect(360 + 840 * i, 3960, kBestWidths[i], 285));
    txtBest_[i]->setText(kBestTexts[i]);
  }
  txtBest_[0]->setProperty("Tag", "Current Best:");
  // Radio buttons with the same parent exclude each other, so these two need no button group, and
  // Controls() can tell the ranking from SortByW_ alone. Another radio button placed directly on
  // the window would join the pair.
  SortByW_ = Named(new QRadioButton("Win %", this), "SortByW", TwipsRect(1200, 4290, 855, 255));
  SortByW_->setProperty("Tag", "Rank on:");
  sortbyu_ = Named(new QRadioButton("Unit Win", this), "sortbyu", TwipsRect(2100, 4290, 1200, 255));
  sortbyu_->setChecked(true);
  Stat1_ = Named(new ProgBar(this), "Stat1", TwipsRect(0, 4545, 9480, 315));
  Stat1_->SetCaption("Progress");
  QFont bold = Tahoma(true);
  Stat1_->setFont(bold);
  Stat1_->SetBorderStyle(4);
  Stat1_->hide();

  // The tab strip and its four pages.
  Tab1_ = Named(new TabStrip(this), "Tab1", TwipsRect(3735, 360, 5490, 4320));
  for (int i = 0; i < 3; ++i)
    picTab_[i] = Page(this, QString("picTab%1").arg(i).toUtf8().constData());
  vbaRE_ = Named(new BreakdownPage(this), "vbaRE", Tab1_->ClientArea());
  // All four pages share one rectangle, so just one should be visible at a time; Tab1_TabClick
  // sees to that.
  for (QWidget* page : picTab_)
    page->setGeometry(Tab1_->ClientArea());
  BuildOptionsPage();
  BuildSavePage();
  BuildResultsPage();
  // The page builders have to come first, since they set these three pointers.
  band.LayUnder({cmdLog_, cmdBest_, cmdWorst_});

  // The hidden refresh button.
  Command1_ = button("Command1", "Command1", TwipsRect(480, 3960, 1000, 300), this);
  Command1_->hide();
}

// Two frames on the left and a tall one on the right. Controls inside a frame are placed relative
// to that frame, not to the page, so moving a frame takes its contents along.
void TestWindow::BuildOptionsPage() {
  QWidget* page = picTab_[0];
  fraFormulaOptions_ =
      Frame(page, "fraFormulaOptions", "Formula Options", TwipsRect(60, 60, 2580, 1420));
  chkUsePowerRatings_ = CheckBox(fraFormulaOptions_, "chkUsePowerRatings", "Use Power Ratings",
                                 TwipsRect(120, 270, 2340, 255));
  chkDonTUseLine_ = CheckBox(fraFormulaOptions_, "chkDonTUseLine", "Don't Use Line",
                             TwipsRect(120, 540, 2340, 255));
  chkSeparateHomeAway_ = CheckBox(fraFormulaOptions_, "chkSeparateHomeAway", "Separate Home/Away",
                                  TwipsRect(120, 810, 2340, 255));
  chkDiscardHighLow_ = CheckBox(fraFormulaOptions_, "chkDiscardHighLow", "Discard High/Low",
                                TwipsRect(120, 1080, 2340, 255));

  fraSpeedOptions_ =
      Frame(page, "fraSpeedOptions", "Speed Options", TwipsRect(60, 1560, 2580, 880));
  chkFast_ = CheckBox(fraSpeedOptions_, "chkFast", "Show Weekly Breakdown",
                      TwipsRect(120, 270, 2340, 255));
  chkLinear_ =
      CheckBox(fraSpeedOptions_, "chkLinear", "Quick Mode", TwipsRect(120, 540, 2340, 255));

  fraSituationOptions_ =
      Frame(page, "fraSituationOptions", "Situation Options", TwipsRect(2760, 60, 2580, 3780));
  QGroupBox* situation = fraSituationOptions_;
  // Home with Away and Favorites with Underdog are opposites, but a button group would not allow
  // both to be clear. Pair_Click keeps them apart instead.
  chkHome_ = CheckBox(situation, "chkHome", "Home", TwipsRect(120, 270, 1100, 255));
  chkAway_ = CheckBox(situation, "chkAway", "Away", TwipsRect(1320, 270, 1100, 255));
  // These captions hold until the sides/totals switch is used; cmdOU_Click then rewrites them for
  // the mode.
  chkFav_ = CheckBox(situation, "chkFav", "Favorites", TwipsRect(120, 540, 1100, 255));
  chkDog_ = CheckBox(situation, "chkDog", "Underdog", TwipsRect(1320, 540, 1160, 255));

  // Each switch stands over the blanks that start its frame's caption.
  fraLimitWeeks_ =
      Frame(situation, "fraLimitWeeks", "    Limit Tested Weeks:", TwipsRect(60, 900, 2460, 1140));
  // The switch is a child of the situation frame, not of the frame it controls. Inside
  // fraLimitWeeks_ it would be disabled together with it, and could never be ticked to enable it
  // again. The position is provisional; PlaceFrameSwitches works out the exact one.
  chkLimitWeek_ = CheckBox(situation, "chkLimitWeek", "", TwipsRect(120, 900, 270, 255));
  cboLimitStart_ =
      Named(new QComboBox(fraLimitWeeks_), "cboLimitStart", TwipsRect(1440, 300, 900, 315));
  cboLimitStart_->setProperty("Tag", "Only Test From");
  cboLimitEnd_ =
      Named(new QComboBox(fraLimitWeeks_), "cboLimitEnd", TwipsRect(1440, 720, 900, 315));
  cboLimitEnd_->setProperty("Tag", "thru");

  fraSingleGame_ =
      Frame(situation, "fraSingleGame", "    Single Game", TwipsRect(60, 2160, 2460, 1140));
  // Placed beside its frame in the parent for the same reason as chkLimitWeek_.
  chkSingle_ = CheckBox(situation, "chkSingle", "", TwipsRect(120, 2160, 270, 255));
  Combo1_ = Named(new QComboBox(fraSingleGame_), "Combo1", TwipsRect(1080, 300, 1320, 315));
  Combo1_->setProperty("Tag", "Home Team");
  Combo2_ = Named(new QComboBox(fraSingleGame_), "Combo2", TwipsRect(1080, 720, 1320, 315));
  Combo2_->setProperty("Tag", "Away Team");
  // A name can be typed as well as picked. NoInsert keeps Enter from adding the typed text to the
  // list, so the list holds just what code puts there.
  for (QComboBox* team : {Combo1_, Combo2_}) {
    team->setEditable(true);
    team->setInsertPolicy(QComboBox::NoInsert);
    team->setEditText("None");
  }
  // Matches the unticked switches, whose handlers have not run yet. Disabling a frame disables the
  // combo boxes in it too.
  for (QWidget* off : std::initializer_list<QWidget*>{fraLimitWeeks_, fraSingleGame_})
    off->setEnabled(false);
  // Siblings overlap here, so the switches are put on top; a frame above them would cover them and
  // take their clicks.
  chkLimitWeek_->raise();
  chkSingle_->raise();
}

// Works from the measurements of the current style and fonts, so it has to run after
// BuildOptionsPage and again whenever those change.
void TestWindow::PlaceFrameSwitches() {
  // The indicator ends where the caption's words begin, at any size of the
  // window's fonts, and stands level with them.
  for (const auto& [box, frame] :
       {std::pair{chkLimitWeek_, fraLimitWeeks_}, std::pair{chkSingle_, fraSingleGame_}}) {
    // QGroupBox fills its own style option in a protected method, so the fields needed for the
    // title's position are set by hand. They must match how the frame is drawn, or the label
    // rectangle comes out elsewhere.
    QStyleOptionGroupBox title;
    title.initFrom(frame);
    title.text = frame->title();
    title.textAlignment = frame->alignment();
    title.lineWidth = 1;
    title.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &title,
                                                       QStyle::SC_GroupBoxLabel, frame);
    const QString caption = frame->title();
    // Counts the leading blanks by comparing lengths with and without them. "    Limit Tested
    // Weeks:" has 23 characters and 19 once stripped, so 4 blanks. The copy is needed because
    // remove() changes the string it is called on.
    const qsizetype blanks =
        caption.size() - QString(caption).remove(QRegularExpression("^ +")).size();
    // The x position, within the frame, of the caption's first visible letter: the label's left
    // edge plus the width of the blanks in the frame's font. Without blanks it is the label's left
    // edge itself.
    const int words = label.left() + frame->fontMetrics().horizontalAdvance(caption.left(blanks));
    QStyleOptionButton option;
    option.initFrom(box);
    // The tick square's rectangle inside the check box, which need not start at the box's own
    // corner.
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // Finds the corner for the whole box that puts the square's right edge 2 pixels before the
    // words and its centre level with theirs. With words at 30 and indicator.right() at 12, x is
    // 16, and the square ends at 16 + 12 = 28.
    const QPoint at(words - 2 - indicator.right(), label.center().y() - indicator.center().y());
    // The point is in frame coordinates while move() expects the parent's. mapTo needs an ancestor
    // of the frame, which holds because box and frame share one parent.
    box->move(frame->mapTo(box->parentWidget(), at));
  }
}

// Labels sit 30 twips lower than the boxes beside them, 600 against 570, so that their texts line
// up; move both together.
void TestWindow::BuildSavePage() {
  QWidget* page = picTab_[1];
  ChkSaveFormulas_ = CheckBox(
      page, "ChkSaveFormulas",
      "Save formulas to disk that meet the following criteria:", TwipsRect(120, 120, 5200, 255));
  Label(page, "A Unit Win Between", TwipsRect(240, 600, 1700, 255));
  txtUnitLower_ = Box(page, "txtUnitLower", TwipsRect(2000, 570, 800, 285));
  Label(page, "And", TwipsRect(2900, 600, 450, 255));
  txtUnitUpper_ = Box(page, "txtUnitUpper", TwipsRect(3400, 570, 800, 285));
  // This bold word joins the two conditions, units and winning percentage; the plain "And" labels
  // stand between the limits of one range.
  Label(page, "and", TwipsRect(2200, 990, 600, 255), true);
  Label(page, "A Winning % between", TwipsRect(240, 1400, 1700, 255));
  txtPercentLower_ = Box(page, "txtPercentLower", TwipsRect(2000, 1370, 800, 285));
  Label(page, "And", TwipsRect(2900, 1400, 450, 255));
  txtPercentUpper_ = Box(page, "txtPercentUpper", TwipsRect(3400, 1370, 800, 285));
  Label(page, "Minimum number of games played", TwipsRect(240, 2100, 3000, 255));
  txtMin_ = Box(page, "txtMin", TwipsRect(3400, 2070, 800, 285));
  // Starting limits, so that no box is empty before the user types or ApplyControls fills them.
  txtUnitLower_->setText("0");
  txtUnitUpper_->setText("100");
  txtPercentLower_->setText("0");
  txtPercentUpper_->setText("100");
  txtMin_->setText("0");
  cmdLog_ = Named(new QPushButton("View Log", page), "cmdLog", TwipsRect(240, 2800, 1800, 330));
}

void TestWindow::BuildResultsPage() {
  QWidget* page = picTab_[2];
  // Rows top to bottom: the rolling average, then the range rows' quantities.
  static const int kRowBoxes[10] = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  const auto& kTags = kResultBoxTags;
  // Row 0 starts at 330 and row 9 at 3165; its box ends at 3450, clear of the save buttons at
  // 3540.
  auto top_of = [](int row) { return 330 + 315 * row; };
  Label(page, "Best", TwipsRect(1560, 60, 900, 255), true);
  Label(page, "Worst", TwipsRect(2520, 60, 900, 255), true);
  for (int row = 0; row < 10; ++row) {
    const int box = kRowBoxes[row];
    // The tag goes to the best box alone, as its words describe the whole row.
    best_[box] =
        Box(page, QString("best%1").arg(box), TwipsRect(1560, top_of(row), 900, 285), kTags[box]);
    worst_[box] = Box(page, QString("worst%1").arg(box), TwipsRect(2520, top_of(row), 900, 285));
  }
  // The record, win % and units in a wider column beside the last rows.
  Label(page, "Best", TwipsRect(3600, top_of(6), 850, 255), true);
  Label(page, "Worst", TwipsRect(4500, top_of(6), 850, 255), true);
  for (int box = 9; box <= 11; ++box) {
    // Boxes 9, 10 and 11 line up with rows 7, 8 and 9, below the headings at row 6: box 9 starts
    // at top_of(7), which is 2535.
    const int top = top_of(box - 2);
    best_[box] = Box(page, QString("best%1").arg(box), TwipsRect(3600, top, 850, 285), kTags[box]);
    worst_[box] = Box(page, QString("worst%1").arg(box), TwipsRect(4500, top, 850, 285));
    // Both boxes get the quantity's name as a tooltip, so the worst box, which has no tag, can be
    // identified too.
    best_[box]->setToolTip(kTags[box]);
    worst_[box]->setToolTip(kTags[box]);
  }
  cmdBest_ = Named(new QPushButton("Save Best", page), "cmdBest", TwipsRect(1560, 3540, 1500, 330));
  cmdWorst_ =
      Named(new QPushButton("Save Worst", page), "cmdWorst", TwipsRect(3240, 3540, 1500, 330));
}

void TestWindow::BuildMenus() {
  file_ = new QMenu("&File", this);
  mnuLTT_ = file_->addAction("Load Test Template", this, [this] { mnuLTT_Click(); });
  mnuSTT_ = file_->addAction("Save Test Template", this, [this] { mnuSTT_Click(); });
  Print_ = file_->addAction("&Print", this, [this] { Print_Click(); });
  exit_ = file_->addAction("E&xit", this, [this] { exit_Click(); });
  help_ = NewHelpMenu(this);
  Help_ = help_->addAction("&Help", this, [this] { Help_Click(); });
  // The key is shown beside the menu entry, but widget scope keeps this action from competing for
  // it; Qt triggers neither of two shortcuts that are ambiguous.
  Help_->setShortcut(QKeySequence(Qt::Key_F1));
  Help_->setShortcutContext(Qt::WidgetShortcut);  // F1 itself is the main window's
}

}  // namespace tavex
