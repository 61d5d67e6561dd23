// The formula editor's option boxes, rolling average, value boxes and the
// copy of a loaded formula into them.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "formulas/ui/formula_editor_window.h"
#include "platform/locale_numbers.h"
#include "platform/profile_file.h"
#include "platform/typed_number.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/message_host.h"

namespace tavex {

namespace {

// The games of a rolling-average text (" 6 Weeks" gives 6; empty gives 0).
double GamesOf(const QString& text) {
  return rt::LocaleVal(text.toStdString(), '.');
}

}  // namespace

void FormulaEditorWindow::Option_Click(QCheckBox* box, int element) {
  if (box->checkState() != Qt::PartiallyChecked) box->setTristate(false);
  Params()[element] = static_cast<float>(CheckValue(box));
  if (!context_.state().StartingUp) context_.RefreshActiveChild(true);
}

void FormulaEditorWindow::Pair_Click(QCheckBox* box, int element, QCheckBox* partner) {
  if (box->checkState() != Qt::PartiallyChecked) box->setTristate(false);
  // The partner's own handler runs as it is cleared.
  if (CheckValue(box) == 1) SetCheckValue(partner, 0);
  Params()[element] = static_cast<float>(CheckValue(box));
  if (!context_.state().StartingUp) context_.RefreshActiveChild(true);
}

void FormulaEditorWindow::STD_Click() {
  if (STD_->checkState() != Qt::PartiallyChecked) STD_->setTristate(false);
  // 1. No refresh from the list's handler meanwhile.
  bool& starting_up = context_.state().StartingUp;
  const bool was_starting_up = starting_up;
  starting_up = true;
  if (CheckValue(STD_) == 1) {
    // 2. The season to date: no rolling average.
    Combo1_->setCurrentIndex(-1);
    Params()[fpRollingAverage] = 0;
  } else {
    // 3. A rolling average again: 3 games when none is chosen.
    if (!(GamesOf(Combo1_->currentText()) > 0) && Combo1_->count() >= 3)
      Combo1_->setCurrentIndex(2);
    Params()[fpRollingAverage] = static_cast<float>(GamesOf(Combo1_->currentText()));
  }
  // 4, 5.
  Params()[fpSeasonToDate] = static_cast<float>(CheckValue(STD_));
  starting_up = was_starting_up;
  if (!was_starting_up) context_.RefreshActiveChild(true);
}

void FormulaEditorWindow::Combo1_Click() {
  const double games = GamesOf(Combo1_->currentText());
  if (games > 0) {
    Params()[fpRollingAverage] = static_cast<float>(games);
    if (CheckValue(STD_) == 1) SetCheckValue(STD_, 0);
  }
  if (!context_.state().StartingUp) context_.RefreshActiveChild(true);
}

void FormulaEditorWindow::LoadFormulaControls() {
  const char separator = SystemDecimalSeparator();
  // What the controls are to show, from the formula.
  FormulaEditorControls shown = Controls();
  std::vector<std::string> items;
  for (int i = 0; i < Combo1_->count(); ++i)
    items.push_back(Combo1_->itemText(i).toStdString());
  tavex::LoadFormulaControls(Params(), separator, items, shown);

  // 1. The value boxes, each a number again.
  for (int i = 0; i < 9; ++i)
    txtFla_[i]->setText(QString::fromStdString(shown.txtFla[i]));
  if (refused_box_ != txtYears_) refused_box_ = nullptr;
  if (told_box_ != txtYears_) told_box_ = nullptr;
  // 2, 3. The option boxes, whose handlers update the formula without refreshing.
  bool& starting_up = context_.state().StartingUp;
  starting_up = true;
  const struct {
    QCheckBox* box;
    int value;
  } boxes[] = {{ChkNoLine_, shown.ChkNoLine},
               {DHL_, shown.DHL},
               {SHA_, shown.SHA},
               {ChkPowerRating_, shown.ChkPowerRating},
               {chkHome_, shown.chkHome},
               {chkAway_, shown.chkAway},
               {chkFav_, shown.chkFav},
               {chkDog_, shown.chkDog},
               {chkOver_, shown.chkOver},
               {chkUnder_, shown.chkUnder}};
  for (const auto& b : boxes)
    SetCheckValue(b.box, b.value);
  // 4. The rolling average, or the season to date.
  if (shown.STD == 0 && !shown.Combo1.empty()) {
    Combo1_->setCurrentIndex(Combo1_->findText(QString::fromStdString(shown.Combo1)));
    SetCheckValue(STD_, 0);
    Params()[fpSeasonToDate] = 0;
  } else if (shown.STD == 1) {
    SetCheckValue(STD_, 1);
  }
  // 5.
  context_.host().PumpEvents();
  starting_up = false;
}

bool FormulaEditorWindow::KeyPasses(QKeyEvent* key) {
  // Enter moves on as the Tab key would.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    focusNextChild();
    return false;
  }
  // Every other key reaches the box: a letter, a sign or the other decimal
  // separator is refused by name when the box is left, never dropped so that
  // the digits left ("1e3" as 13, "2.5" as 25) would read as another number.
  return true;
}

void FormulaEditorWindow::RefuseBox(QLineEdit* box, const std::string& refusal) {
  {
    // Over the editor, which the desktop makes active again when it closes.
    const OwnedBoxes owned(context_.host(), this);
    context_.host().ShowMessage(refusal, "", MsgIcon::Exclamation);
  }
  told_box_ = box;
  told_text_ = box->text();
  refusal_pending_ = false;
  FocusBox(box);
}

void FormulaEditorWindow::RefuseLeftBox(QLineEdit* box, const std::string& refusal) {
  // Save clicked says each time why it does nothing; any other leaving once
  // for each text refused.
  const bool tell =
      QApplication::focusWidget() == cmdSave_ || told_box_ != box || told_text_ != box->text();
  refusal_pending_ = true;
  QTimer::singleShot(0, box, [this, box, refusal, tell] {
    if (tell) {
      RefuseBox(box, refusal);
      return;
    }
    refusal_pending_ = false;
    FocusBox(box);
  });
}

void FormulaEditorWindow::FocusBox(QLineEdit* box) {
  if (!isVisible()) return;
  activateWindow();
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

void FormulaEditorWindow::txtFla_LostFocus(int index) {
  if (index < 0 || index >= 9) return;
  LeaveValueBoxPartners(index);
  context_.RefreshActiveChild(false);
}

void FormulaEditorWindow::LeaveValueBoxPartners(int index) {
  // The percentage partners: box 3 with box 4, box 5 with box 6.
  FormulaEditorControls c = Controls();
  LeaveValueBox(index, SystemDecimalSeparator(), c);
  for (int i = 0; i < 9; ++i)
    if (c.txtFla[i] != txtFla_[i]->text().toStdString())
      txtFla_[i]->setText(QString::fromStdString(c.txtFla[i]));
}

TypedNumber FormulaEditorWindow::YearsRead() const {
  // A whole number of seasons as the program reads it at start-up; nothing
  // stands for its default of 2.
  return ReadTypedNumber(txtYears_->text().toStdString(),
                         {lblNuberOfYears_->text().toStdString(), true, 1.0, 99.0, 2.0},
                         SystemDecimalSeparator());
}

void FormulaEditorWindow::txtYears_LostFocus() {
  // The number read, written as the start reads it back ("005" is 5 seasons,
  // not 0; "1E1" 10, not 1), and shown so; a box refused writes nothing.
  const TypedNumber years = YearsRead();
  if (!years.taken()) return;
  const QString number = QString::number(static_cast<int>(years.value));
  WriteProfileString(Folder() / "Tavex.ini", "Tavex", "Year to Load", number.toStdString());
  if (txtYears_->text() != number) txtYears_->setText(number);
}

}  // namespace tavex
