#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "components/ui/resizer.h"
#include "entry/other_factors.h"
#include "entry/season_file_editor.h"
#include "shell/ui/child_window.h"

namespace tavex {

// The Other Factors window `INJURIES`: four rows (injuries, weather,
// situation, psychological) of seven push buttons a side, the away team's
// scale to the left of the row's name and the home team's to the right, and
// the game's comment. A click marks a box (red) or clears the marked one; the
// row's factor is written when the focus leaves its box, the comment when it
// leaves the comment box, and whatever is still pending when the window
// shows another game or closes. A write the file refuses (read-only, out of
// reach) is named, and the row or the comment shows what is stored again. `CurrentGame` is kept
// across refreshes and kept within the week.
class OtherFactorsWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"INJURIES", "Other Factors", true, true, 5};

  // Caption colours of the boxes: the marked box red, the others dark blue.
  static constexpr uint32_t kMarkedColor = 0x0000FF;
  static constexpr uint32_t kUnmarkedColor = 0xC00000;

  explicit OtherFactorsWindow(ChildContext& context);

  // The shell's refresh: presses `Command1`.
  void refresh() override;

  // Control events.
  void Command1_Click();
  void cmdFirst_Click();
  void cmdPrev_Click();
  void cmdNext_Click();
  void cmdLast_Click();
  // A click on box `number` (1 to 7) of one side of a factor's row.
  void Scale_Click(Factor factor, FactorSide side, int number);
  // A box of a factor's row has lost the focus.
  void Scale_LostFocus(Factor factor);
  void txtComment_GotFocus();
  void txtComment_LostFocus();
  void Resize_BeforeResizing();

  // Box `number` (1 to 7) of one side of a factor's row.
  QPushButton* Box(Factor factor, FactorSide side, int number) const;
  QLabel* lblAway() const { return lblAway_; }
  QLabel* lblHome() const { return lblHome_; }
  QLineEdit* txtComment() const { return txtComment_; }
  QPushButton* cmdFirst() const { return cmdFirst_; }
  QPushButton* cmdPrev() const { return cmdPrev_; }
  QPushButton* cmdNext() const { return cmdNext_; }
  QPushButton* cmdLast() const { return cmdLast_; }
  // The game shown; none for a week without records.
  const std::optional<GameHandle>& game() const { return game_; }
  const FactorRows& rows() const { return rows_; }

 protected:
  // Writes what is pending.
  void Form_Unload() override;

 private:
  void Form_Load();
  void BuildControls();
  void ConnectControls();
  // The boxes of a row as the row's value marks them.
  void ShowMarks(Factor factor);
  // The stored comment, without its padding; nothing pending.
  void ShowComment();
  // The shown game as the file holds it, or as last read or written when the
  // file cannot be read.
  GameRecord StoredGame();
  void WritePending();
  void WriteFactor(Factor factor);
  void WriteComment();
  void Navigate(GameStep step);
  void ShowError(const std::string& text);

  SeasonFileEditor editor_;
  SeasonWeek week_;
  std::optional<GameHandle> game_;
  GameRecord working_;  // the shown game as last read or written
  FactorRows rows_;
  bool comment_pending_ = false;
  bool filling_ = false;

  cResizer* Resize_ = nullptr;
  // boxes_[factor][side][number - 1]
  std::array<std::array<std::array<QPushButton*, kFactorBoxes>, 2>, 4> boxes_{};
  std::array<QLabel*, 4> rowLabels_{};
  QLabel* lblAway_;
  QLabel* lblHome_;
  QLabel* lblComment_;
  QLineEdit* txtComment_;
  QPushButton* cmdFirst_;
  QPushButton* cmdPrev_;
  QPushButton* cmdNext_;
  QPushButton* cmdLast_;
  QPushButton* Command1_;
};

}  // namespace tavex
