// The Test Formula window's input boxes, option boxes, page switch and
// sides/totals switch, and its controls as a whole.
#include <QTimer>

#include "components/ui/readable_text.h"
#include "entry/ui/entry_events.h"
#include "formulas/ui/test_window.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"

namespace tavex {

namespace {

// Colours here hold red in the low byte, so 0x0000FF is red; read as a Qt QRgb value, the same
// number would be blue. They must go through ToQColor before they reach a palette.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGrey = 0x808080;

bool Ticked(const QCheckBox* box) {
  return box->isChecked();
}

// Gives the 1 or 0 that TestControls and the stored preferences hold. On the way back
// ApplyControls ticks a box for exactly 1, and any other number clears it.
int CheckValue(const QCheckBox* box) {
  return box->isChecked() ? 1 : 0;
}

// A frame's caption and a box's text; the box's shown readable over its field.
void SetForeColor(QWidget* widget, uint32_t color) {
  // palette() returns a const reference, so a copy is changed and set back. WindowText is the role
  // a group box's caption is drawn with.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  widget->setPalette(palette);
  SetReadableTextColour(widget, color);
}

// Selects a box's whole text when it gets the focus, after the click that
// brought it.
void SelectOnEntry(QLineEdit* box) {
  // A mouse press gives the focus first and places the cursor afterwards, which would drop a
  // selection made at once. The zero timer selects on the next pass of the event loop, and with
  // the box as its context it lapses if the box is destroyed first.
  OnFocusIn(box, [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); });
}

}  // namespace

// Needs the controls that BuildControls creates, since each connect uses their pointers. Handlers
// tied to toggled or currentIndexChanged also run when code changes the value, so ApplyControls
// sets them off just as the user does; those tied to clicked do not react to setChecked.
void TestWindow::ConnectHandlers() {
  connect(cmdStart_, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
  connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
  connect(cmdOU_, &QPushButton::toggled, this, [this] { cmdOU_Click(); });
  connect(cmdAllForm_, &QPushButton::clicked, this, [this] { cmdAllForm_Click(); });
  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdLog_, &QPushButton::clicked, this, [this] { cmdLog_Click(); });
  connect(cmdBest_, &QPushButton::clicked, this, [this] { cmdBest_Click(); });
  connect(cmdWorst_, &QPushButton::clicked, this, [this] { cmdWorst_Click(); });
  connect(Tab1_, &TabStrip::TabClick, this, [this](int tab) { Tab1_TabClick(tab); });
  connect(vbaRE_, &BreakdownPage::SaveBreakdown, this, [this] { vbaRE_SaveBreakdown(); });
  connect(vbaRE_, &BreakdownPage::LinkClick, this,
          [this](int message, int first, int last, const QString& target) {
            vbaRE_LinkClick(message, first, last, target);
          });
  // The option boxes react to every change of their value, the code's too.
  for (QComboBox* week : {CboStartWeek_, CboEndWeek_})
    connect(week, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { engine_->KvPredict1.ClearBest(); });
  // Each pair is listed in both directions, so ticking either box clears the other. With Home and
  // Away, the first entry handles a tick on Home and the second a tick on Away.
  const std::pair<QCheckBox*, QCheckBox*> pairs[] = {
      {chkHome_, chkAway_}, {chkAway_, chkHome_}, {chkFav_, chkDog_}, {chkDog_, chkFav_}};
  // The captures copy box and partner by name because C++17 does not let a lambda capture
  // structured bindings directly. Copies are also needed because the array is gone when a signal
  // arrives.
  for (const auto& [box, partner] : pairs)
    connect(box, &QCheckBox::toggled, this,
            [this, box = box, partner = partner] { Pair_Click(box, partner); });
  const std::pair<const char*, QCheckBox*> saved[] = {
      {"Show Weekly", chkFast_}, {"Quick Mode", chkLinear_}, {"SaveFormulas", ChkSaveFormulas_}};
  for (const auto& [key, box] : saved)
    connect(box, &QCheckBox::toggled, this,
            [this, key = key, box = box] { SavePreference(key, box); });
  connect(chkLimitWeek_, &QCheckBox::toggled, this, [this] { chkLimitWeek_Click(); });
  connect(chkSingle_, &QCheckBox::toggled, this, [this] { chkSingle_Click(); });
  SetForeColor(chkSingle_, kGrey);
  // The click handlers colour these boxes when a tick changes, and no signal comes for the
  // unticked state the window starts in. The starting grey is therefore set here.
  for (QWidget* off :
       std::initializer_list<QWidget*>{cboLimitStart_, cboLimitEnd_, Combo1_, Combo2_})
    SetForeColor(off, kGrey);
}

void TestWindow::ConnectBoxes() {
  // 1. Typed keys: Enter moves on; every other key reaches the box. What
  //    is no number there (a letter, the other decimal separator, a fraction
  //    of a game) is refused by name when the test starts, never dropped so
  //    that the digits left ("1e3" as 13, "1.2" as 12) would read as another.
  auto enter_moves_on = [](QLineEdit* box) { return [box] { PostTab(box); }; };
  auto every_key = [](char) { return true; };
  // Rows count from 1 to 9, as BuildControls fills them; element 0 of both arrays holds no box and
  // must not be used.
  for (int row = 1; row <= 9; ++row) {
    new KeyFilter(Text1_[row], every_key, enter_moves_on(Text1_[row]));
    new KeyFilter(Text2_[row], every_key, enter_moves_on(Text2_[row]));
  }
  for (QLineEdit* box : txtrola_)
    new KeyFilter(box, every_key, enter_moves_on(box));
  // txtMin_ is in neither this list nor the selection list below, so it keeps the plain line
  // edit's handling of Enter and focus.
  for (QLineEdit* box : {txtUnitLower_, txtUnitUpper_, txtPercentLower_, txtPercentUpper_})
    new KeyFilter(box, every_key, enter_moves_on(box));
  // 2. Entry selects the whole text (not in the minimum-games box).
  for (int row = 1; row <= 9; ++row) {
    SelectOnEntry(Text1_[row]);
    SelectOnEntry(Text2_[row]);
  }
  for (QLineEdit* box :
       {txtrola_[0], txtrola_[1], txtUnitLower_, txtUnitUpper_, txtPercentLower_, txtPercentUpper_})
    SelectOnEntry(box);
  // 3. Leaving the offence and rushing rows sets their partners.
  for (int row : {4, 6}) {
    // Qt also reports a lost focus when the window is deactivated or a popup opens. The reason is
    // checked first, so that the partner row is rewritten just for the losses LeavesTheControl
    // accepts.
    OnFocusOut(Text1_[row], [this, row](Qt::FocusReason reason) {
      if (LeavesTheControl(reason)) Text1_LostFocus(row);
    });
    OnFocusOut(Text2_[row], [this, row](Qt::FocusReason reason) {
      if (LeavesTheControl(reason)) Text2_LostFocus(row);
    });
  }
}

// ---------------------------------------------------------------- handlers

void TestWindow::Pair_Click(QCheckBox* box, QCheckBox* partner) {
  // Clearing the partner emits its own toggled signal, which comes back here with the roles
  // swapped. That second call finds its box unticked and stops, so the two cannot loop. Both boxes
  // may be clear, but a tick on one always clears the other.
  engine_->KvPredict1.ClearBest();
  if (Ticked(box)) partner->setChecked(false);
}

// Runs on every change of the box, including one made by ApplyControls, so loading a template's
// values also overwrites the stored preferences.
void TestWindow::SavePreference(const char* key, QCheckBox* box) {
  Setting<std::string>("Preference", key, "0").set(std::to_string(CheckValue(box)));
}

void TestWindow::chkLimitWeek_Click() {
  const bool on = Ticked(chkLimitWeek_);
  // The element type is spelled out because a group box pointer and combo box pointers share no
  // type that a plain braced list could deduce.
  for (QWidget* control :
       std::initializer_list<QWidget*>{fraLimitWeeks_, cboLimitStart_, cboLimitEnd_}) {
    control->setEnabled(on);
    SetForeColor(control, on ? kRed : kGrey);
  }
}

void TestWindow::chkSingle_Click() {
  const bool on = Ticked(chkSingle_);
  for (QWidget* control : std::initializer_list<QWidget*>{fraSingleGame_, Combo1_, Combo2_}) {
    control->setEnabled(on);
    SetForeColor(control, on ? kRed : kGrey);
  }
}

// LeaveRangeRow works on a snapshot of the controls, not on the widgets, so its results show up
// when they are copied back. This is done for rows 4 and 6, whose partners are 5 and 7; the check
// also keeps index + 1 inside the array.
void TestWindow::Text1_LostFocus(int index) {
  TestControls c = Controls();
  LeaveRangeRow(index, true, separator_, c);
  if (index != 4 && index != 6) return;
  Text1_[index]->setText(QString::fromStdString(c.Text1[index]));
  Text1_[index + 1]->setText(QString::fromStdString(c.Text1[index + 1]));
}

void TestWindow::Text2_LostFocus(int index) {
  TestControls c = Controls();
  LeaveRangeRow(index, false, separator_, c);
  if (index != 4 && index != 6) return;
  // Unlike Text1_LostFocus, this copies back the partner alone, so the box just left keeps the
  // text as it was typed.
  Text2_[index + 1]->setText(QString::fromStdString(c.Text2[index + 1]));
}

// Tabs count from 1 and pages from 0: tab 2 shows picTab_[1] and hides the other two and vbaRE_,
// while tab 4 shows vbaRE_ alone. A number outside 1 to 4 leaves the pages as they are.
void TestWindow::Tab1_TabClick(int tab) {
  if (tab < 1 || tab > 4) return;
  for (int page = 0; page < 3; ++page)
    picTab_[page]->setVisible(tab == page + 1);
  vbaRE_->setVisible(tab == 4);
  // A call from code moves the strip along with the page. When the strip already stands on the
  // tab, as after a click, it is left alone, which also keeps a signal from SelectTab from going
  // round in circles.
  if (Tab1_->SelectedTab() != tab) Tab1_->SelectTab(tab);
}

void TestWindow::cmdOU_Click() {
  // 1. Results of the other mode do not carry over.
  engine_->KvPredict1.ClearBest();
  if (cmdOU_->isChecked()) {
    // 2. Totals: home and away picks mean nothing, so their boxes rest.
    cmdOU_->setText("Testing Totals");
    // The same two boxes serve both modes, so in totals mode Controls() reports Overs in chkFav
    // and Unders in chkDog. Code reading those fields must look at cmdOU as well.
    chkFav_->setText("Overs");
    chkDog_->setText("Unders");
    // Disabling a box does not clear its tick, so Controls() still reports whatever Home and Away
    // held.
    chkHome_->setEnabled(false);
    chkAway_->setEnabled(false);
    return;
  }
  // 3. Sides: the boxes show the current formula's flags again.
  cmdOU_->setText("Testing Sides");
  chkFav_->setText("Favorites");
  chkDog_->setText("Underdogs");
  chkHome_->setEnabled(true);
  chkAway_->setEnabled(true);
  SetSituationBoxes(SituationBoxes(Formula().FormulaParams, false));
}

// ---------------------------------------------------------------- all controls

TestControls TestWindow::Controls() const {
  // A snapshot of the window in plain values. Texts are copied unchecked, just as typed, and a
  // combo box with nothing chosen gives the index -1.
  TestControls c;
  for (int i = 0; i < 2; ++i)
    c.txtrola[i] = txtrola_[i]->text().toStdString();
  for (int row = 1; row <= 9; ++row) {
    c.Text1[row] = Text1_[row]->text().toStdString();
    c.Text2[row] = Text2_[row]->text().toStdString();
  }
  c.chkUsePowerRatings = CheckValue(chkUsePowerRatings_);
  c.chkDonTUseLine = CheckValue(chkDonTUseLine_);
  c.chkSeparateHomeAway = CheckValue(chkSeparateHomeAway_);
  c.chkDiscardHighLow = CheckValue(chkDiscardHighLow_);
  c.chkHome = CheckValue(chkHome_);
  c.chkAway = CheckValue(chkAway_);
  c.chkFav = CheckValue(chkFav_);
  c.chkDog = CheckValue(chkDog_);
  c.chkFast = CheckValue(chkFast_);
  c.chkLinear = CheckValue(chkLinear_);
  c.chkLimitWeek = CheckValue(chkLimitWeek_);
  c.cboLimitStart = cboLimitStart_->currentIndex();
  c.cboLimitEnd = cboLimitEnd_->currentIndex();
  c.chkSingle = CheckValue(chkSingle_);
  // The team boxes are editable, so their text is taken instead of an index; a typed name that is
  // not in the list would have none.
  c.Combo1 = Combo1_->currentText().toStdString();
  c.Combo2 = Combo2_->currentText().toStdString();
  c.ChkSaveFormulas = CheckValue(ChkSaveFormulas_);
  c.txtUnitLower = txtUnitLower_->text().toStdString();
  c.txtUnitUpper = txtUnitUpper_->text().toStdString();
  c.txtPercentLower = txtPercentLower_->text().toStdString();
  c.txtPercentUpper = txtPercentUpper_->text().toStdString();
  c.SortByW = SortByW_->isChecked();
  c.CboStartWeek = CboStartWeek_->currentIndex();
  c.CboEndWeek = CboEndWeek_->currentIndex();
  c.txtMin = txtMin_->text().toStdString();
  // Both switches are reported here, but ApplyControls leaves them as they stand.
  c.cmdOU = cmdOU_->isChecked() ? 1 : 0;
  c.cmdOtherFac = cmdOtherFac_->isChecked() ? 1 : 0;
  return c;
}

void TestWindow::ApplyControls(const TestControls& c) {
  auto text = [](QLineEdit* box, const std::string& value) {
    box->setText(QString::fromStdString(value));
  };
  auto team = [](QComboBox* box, const std::string& name) {
    // findText gives -1 for a name not in the list, and setCurrentIndex(-1) then empties the edit
    // field. The name must therefore be written after that call, or it would be wiped.
    const int position = box->findText(QString::fromStdString(name));
    box->setCurrentIndex(position);
    if (position < 0) box->setEditText(QString::fromStdString(name));
  };
  // In the order of a template's fields; each change runs its control's handling.
  text(txtrola_[0], c.txtrola[0]);
  text(txtrola_[1], c.txtrola[1]);
  // setText moves no focus, so the partner handling of rows 4 and 6 does not run and rows 5 and 7
  // keep the values given in c.
  for (int row = 1; row <= 9; ++row)
    text(Text1_[row], c.Text1[row]);
  for (int row = 1; row <= 9; ++row)
    text(Text2_[row], c.Text2[row]);
  const std::pair<QCheckBox*, int> checks[] = {{chkUsePowerRatings_, c.chkUsePowerRatings},
                                               {chkDonTUseLine_, c.chkDonTUseLine},
                                               {chkSeparateHomeAway_, c.chkSeparateHomeAway},
                                               {chkDiscardHighLow_, c.chkDiscardHighLow},
                                               {chkHome_, c.chkHome},
                                               {chkAway_, c.chkAway},
                                               {chkFav_, c.chkFav},
                                               {chkDog_, c.chkDog},
                                               {chkFast_, c.chkFast},
                                               {chkLinear_, c.chkLinear},
                                               {chkLimitWeek_, c.chkLimitWeek}};
  // With the pair handlers connected, the later box of a pair wins: if chkHome and chkAway are
  // both 1, Home is ticked first, then ticking Away clears it again.
  for (const auto& [box, value] : checks)
    box->setChecked(value == 1);
  cboLimitStart_->setCurrentIndex(c.cboLimitStart);
  cboLimitEnd_->setCurrentIndex(c.cboLimitEnd);
  chkSingle_->setChecked(c.chkSingle == 1);
  team(Combo1_, c.Combo1);
  team(Combo2_, c.Combo2);
  ChkSaveFormulas_->setChecked(c.ChkSaveFormulas == 1);
  text(txtUnitLower_, c.txtUnitLower);
  text(txtUnitUpper_, c.txtUnitUpper);
  text(txtPercentLower_, c.txtPercentLower);
  text(txtPercentUpper_, c.txtPercentUpper);
  (c.SortByW ? SortByW_ : sortbyu_)->setChecked(true);
  // A changed week also runs the ClearBest connected in ConnectHandlers, so applying controls can
  // discard the current best.
  CboStartWeek_->setCurrentIndex(c.CboStartWeek);
  CboEndWeek_->setCurrentIndex(c.CboEndWeek);
  text(txtMin_, c.txtMin);
}

}  // namespace tavex
