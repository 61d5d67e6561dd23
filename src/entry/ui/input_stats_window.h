#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <optional>

#include "components/ui/resizer.h"
#include "entry/game_entry.h"
#include "entry/season_file_editor.h"
#include "shell/ui/child_window.h"

namespace tavex {

// The Input Stats window `FORM2`: one game of the selected week at a time,
// its teams, date, surface, line, total and both box scores, with the four
// navigation buttons and the week's printout. Every edit the user leaves (a
// team picked from a list, a box or the surface box left, the window closed)
// saves the whole game through its handle; a value that cannot be stored is
// refused aloud, its control gets the focus back and keeps its text. A save
// the file refuses (read-only, out of reach) is named, and the boxes show
// the game as stored again.
class InputStatsWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"FORM2", "Input Stats", true, true, 8};

  explicit InputStatsWindow(ChildContext& context);

  // The shell's refresh: presses `Command2`.
  void refresh() override;
  // An edit of the shown game not saved yet (typed, its box not left): the
  // user is asked; Yes saves it, No drops it (the boxes show the file again),
  // Cancel keeps it and returns false, as does a save whose value is refused.
  bool SettlePendingEdit(const std::string& work) override;
  QList<QMenu*> menus() override { return {mnuFile_, mnuNavigate_, mnuHelp_}; }

  // Control events.
  void Command1_Click();
  void Command2_Click();
  void cmdFirst_Click();
  void cmdPrev_Click();
  void cmdNext_Click();
  void cmdLast_Click();
  void mnuHelp1_Click();
  void mnuPrint_Click();
  void cboAway_Click(int index);
  void cboHome_Click(int index);
  void cboSurface_LostFocus();
  void txtData_LostFocus(int index);

  QComboBox* cboAway() const { return cboAway_; }
  QComboBox* cboHome() const { return cboHome_; }
  QComboBox* cboSurface() const { return cboSurface_; }
  QLineEdit* txtData(int index) const { return txtData_[index]; }
  QPushButton* cmdFirst() const { return cmdFirst_; }
  QPushButton* cmdPrev() const { return cmdPrev_; }
  QPushButton* cmdNext() const { return cmdNext_; }
  QPushButton* cmdLast() const { return cmdLast_; }
  QAction* mnuPrint() const { return mnuPrint_; }
  QAction* mnuFirst() const { return mnuFirst_; }
  QAction* mnuPrev() const { return mnuPrev_; }
  QAction* mnuNext() const { return mnuNext_; }
  QAction* mnuLast() const { return mnuLast_; }
  // The week found at the last refresh, and the game shown (none for a week
  // without records).
  const SeasonWeek& week() const { return week_; }
  const std::optional<GameHandle>& game() const { return game_; }

 protected:
  // Saves the shown game once more.
  void Form_Unload() override;

 private:
  void Form_Load();
  void BuildControls();
  void BuildMenus();
  void ConnectControls();
  void RefreshWeek();
  void FillTeamCombos();
  // Shows the current game as the file holds it; `report`: a game that
  // cannot be read is named in a message (it shows none either way).
  void ShowGame(bool report = true);
  // Saves the shown game when the controls differ from what it shows.
  // Returns false when a value was refused (then shown and given the focus,
  // posted when `posted`, as from a focus change).
  bool SaveGame(bool posted = false);
  GameEntry EntryFromControls() const;
  void Navigate(GameStep step);
  // Shows a refusal now or after the running event, and gives the focus back.
  void Refuse(const EntryRefusal& refusal, bool posted);
  void ShowRefusal();
  QWidget* ControlOf(int control) const;
  void ShowError(const std::string& text);
  bool CityNames() const;

  SeasonFileEditor editor_;
  // The user's decimal and date separators, as the boxes show and take them.
  EntrySeparators separators_;
  SeasonWeek week_;
  std::optional<GameHandle> game_;
  GameEntry shown_;
  // The teams and the surface the boxes stand for: shown or picked; kTyped
  // once the user types in the box.
  int away_team_ = kTyped;
  int home_team_ = kTyped;
  int surface_ = kTyped;
  bool filling_ = false;
  // A refusal not shown yet: no save until it is.
  std::optional<EntryRefusal> pending_refusal_;

  cResizer* Resize_ = nullptr;
  QComboBox* cboAway_;
  QComboBox* cboHome_;
  QComboBox* cboSurface_;
  std::array<QLineEdit*, kEntryBoxes> txtData_{};
  QPushButton* cmdFirst_;
  QPushButton* cmdPrev_;
  QPushButton* cmdNext_;
  QPushButton* cmdLast_;
  QPushButton* Command1_;
  QPushButton* Command2_;
  QMenu* mnuFile_;
  QMenu* mnuNavigate_;
  QMenu* mnuHelp_;
  QAction* mnuPrint_;
  QAction* mnuFirst_;
  QAction* mnuPrev_;
  QAction* mnuNext_;
  QAction* mnuLast_;
};

}  // namespace tavex
