#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/typed_number.h"
#include "shell/ui/child_context.h"

class QKeyEvent;

namespace tavex {

// The formula editor `frmFormula`, caption "Formula": the source of the
// current formula. Nine value boxes hold its weights, check boxes and the
// rolling-average list its options; the formula list holds the formula files
// of the program folder, and selecting one loads it. "Save" writes the
// editor's formula to a new file, "Delete" removes files. It also holds the
// number of seasons to load at the next start.
//
// A small modeless window owned by the main window: the close box only hides
// it, and it stays loaded while the child windows are switched. Its load runs
// when the main window calls Form_Load, once it holds the editor.
class FormulaEditorWindow : public QWidget, public FormulaEditorValues {
  Q_OBJECT

 public:
  explicit FormulaEditorWindow(ChildContext& context);
  ~FormulaEditorWindow() override;

  // ---- what other windows read (FormulaEditorValues) ----
  void Form_Load() override;
  void GetFormulaSettings() override;
  FormulaEditorControls Controls() const override;
  std::string FormulaName() const override;
  std::vector<std::string> FormulaFiles() const override { return File1_; }
  void RefreshFileList() override;
  void AddFormulaName(const std::string& name) override;
  void SelectFormulaFile(const std::string& name) override;
  bool RefusesRun() override;
  void FocusRefusedBox() override;

  // ---- handlers ----
  void Combo2_Click();
  void Combo2_Change();
  void cmdSave_Click();
  void cmdDelete_Click();
  void chkExcludeBestWorst_MouseUp();
  void STD_Click();
  void Combo1_Click();
  // "Separate Home / Away", "Discard High / Low", "Don't use Line", "Use Power Rating".
  void Option_Click(QCheckBox* box, int element);
  // A "Predict Only" box: a ticked box clears its partner.
  void Pair_Click(QCheckBox* box, int element, QCheckBox* partner);
  void txtFla_LostFocus(int index);
  void txtYears_LostFocus();
  // Shows a formula in the controls; the option handlers update the formula
  // without refreshing while it runs.
  void LoadFormulaControls();
  void HideFormulaWindow() { hide(); }

  // ---- controls ----
  QGroupBox* fraFormula() const { return fraFormula_; }
  QComboBox* Combo2() const { return Combo2_; }
  QPushButton* cmdSave() const { return cmdSave_; }
  QPushButton* cmdDelete() const { return cmdDelete_; }
  QCheckBox* chkExcludeBestWorst() const { return chkExcludeBestWorst_; }
  QLineEdit* txtFla(int index) const { return txtFla_[index]; }
  QGroupBox* fraOption() const { return fraOption_; }
  QCheckBox* ChkPowerRating() const { return ChkPowerRating_; }
  QCheckBox* ChkNoLine() const { return ChkNoLine_; }
  QGroupBox* fraDatabase() const { return fraDatabase_; }
  QLabel* lblNuberOfYears() const { return lblNuberOfYears_; }
  QLineEdit* txtYears() const { return txtYears_; }
  QLabel* Label1() const { return Label1_; }
  QComboBox* Combo1() const { return Combo1_; }
  QCheckBox* STD() const { return STD_; }
  QCheckBox* SHA() const { return SHA_; }
  QCheckBox* DHL() const { return DHL_; }
  QGroupBox* fraOptions() const { return fraOptions_; }
  QCheckBox* chkHome() const { return chkHome_; }
  QCheckBox* chkAway() const { return chkAway_; }
  QCheckBox* chkFav() const { return chkFav_; }
  QCheckBox* chkDog() const { return chkDog_; }
  QCheckBox* chkOver() const { return chkOver_; }
  QCheckBox* chkUnder() const { return chkUnder_; }
  // The entry of File1 selected with the formula list's entry.
  int File1ListIndex() const { return File1ListIndex_; }

  // A check box's value: 0 clear, 1 ticked, 2 grey.
  static int CheckValue(const QCheckBox* box);
  static void SetCheckValue(QCheckBox* box, int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Box 3 sets box 4 to 100 - box 3 and back, box 5 and box 6 likewise.
  void LeaveValueBoxPartners(int index);
  void BuildControls();
  void ConnectHandlers();
  void AddCaptionLabels();
  FormulaArray& Params() const;
  std::filesystem::path Folder() const;
  // The selected entry of the main window's week box, from 0; -1 for none.
  int WeekPosition() const;
  // Selects an entry of the formula list and loads it.
  void SelectFormula(int index);
  // The entry of a name in the formula list, added at its end when missing.
  int AddEntry(const std::string& name);
  // Rereads File1 from the program folder.
  void RefreshFile1();
  // The name of the selected formula on the main window's band.
  void ShowNameOnBand();
  // The entry the list's text shows (the selected one first); -1 when the
  // text is none's.
  int ShownEntry() const;
  // The file the list's text names: the shown entry's own name, which may
  // hold characters the entry shows by their codes; else the text as typed.
  std::string ListedName() const;
  // A key typed into a value box or the years box: false drops it.
  bool KeyPasses(QKeyEvent* key);
  // A value box or the years box; none for any other object.
  QLineEdit* TypedBox(QObject* object) const;
  // Why a value box or the years box is refused; empty when it holds a number.
  std::string Refusal(QLineEdit* box) const;
  // A value box or the years box left for another control of the editor.
  void BoxLeft(QLineEdit* box, Qt::FocusReason reason);
  // Whether a click on another control of the editor waits for the refused
  // box (it does nothing): true while that box still holds no number.
  bool ClickWaitsForRefusedBox();
  // Shows why a box's text was refused and gives the box the focus back.
  void RefuseBox(QLineEdit* box, const std::string& refusal);
  // Refuses a box that is being left, once the event that took its focus
  // (a click on Save, say) is over: that click does nothing meanwhile. The
  // message comes once for each text refused, and for each click on Save.
  void RefuseLeftBox(QLineEdit* box, const std::string& refusal);
  // Gives a box the focus with its whole text selected, the editor shown.
  void FocusBox(QLineEdit* box);
  // The years box as the program reads it at start-up.
  TypedNumber YearsRead() const;

  ChildContext& context_;
  // A box refused as it was left, until its message is answered.
  bool refusal_pending_ = false;
  // The box last refused, until it is left with a number or a formula is
  // shown: meanwhile a click on another control of the editor does nothing.
  QPointer<QLineEdit> refused_box_;
  // The box and the text whose refusal was last shown.
  QPointer<QLineEdit> told_box_;
  QString told_text_;
  QGroupBox* fraFormula_;
  QComboBox* Combo2_;
  QPushButton* cmdSave_;
  QPushButton* cmdDelete_;
  QCheckBox* chkExcludeBestWorst_;
  std::array<QLineEdit*, 9> txtFla_{};
  QGroupBox* fraOption_;
  QCheckBox* ChkPowerRating_;
  QCheckBox* ChkNoLine_;
  QGroupBox* fraDatabase_;
  QLabel* lblNuberOfYears_;
  QLineEdit* txtYears_;
  QLabel* Label1_;
  QComboBox* Combo1_;
  QCheckBox* STD_;
  QCheckBox* SHA_;
  QCheckBox* DHL_;
  QFrame* line1_;
  QFrame* line2_;
  QGroupBox* fraOptions_;
  QCheckBox* chkHome_;
  QCheckBox* chkAway_;
  QCheckBox* chkFav_;
  QCheckBox* chkDog_;
  QCheckBox* chkOver_;
  QCheckBox* chkUnder_;
  std::vector<std::string> File1_;  // the formula files, pattern "*.fla"
  int File1ListIndex_ = -1;
  bool loaded_ = false;
};

}  // namespace tavex
