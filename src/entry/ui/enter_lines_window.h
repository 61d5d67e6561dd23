#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <string>

#include "components/ui/grid.h"
#include "entry/season_file_editor.h"
#include "shell/ui/child_window.h"
#include "shell/ui/grid_outputs.h"

namespace tavex {

// The Enter Lines window `lines`: the games of a week in the grid `Grid1`,
// one row a game, whose Line and O / U cells the user types into through an
// editor laid over the cell. Enter writes the whole week's lines to the
// week the grid shows; leaving the editor any other way keeps the old text.
// The team cells pass the cursor on to the next Line cell. The Week menu
// selects a week of the selected season in the main window's week box, so
// that every window shows and edits that week.
class EnterLinesWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"lines", "Enter Lines", true, true, 1};

  explicit EnterLinesWindow(ChildContext& context);

  // The shell's refresh: presses `Command1`.
  void refresh() override;
  QList<QMenu*> menus() override { return {file_, week_menu_, Hlp_}; }
  QWidget* themePictureTarget() override { return Grid1_; }

  // Control events.
  void Command1_Click();
  void Grid1_CellSelected(int32_t row, int32_t column);
  // The grid asks to edit a cell: `key` is the character typed, or 0, Tab or
  // Enter for the cell's own text.
  void Grid1_EditRequest(int32_t row, int32_t column, int key);
  void w1_Click(int index);
  void Export_Click();
  void HTMLP_Click();
  void Print_Click();
  void Hlp_Click();
  void exit_Click();

  Grid* Grid1() const { return Grid1_; }
  QLineEdit* txtEdit() const { return txtEdit_; }
  // The week menu's item "Week 01" (1) to "Week 22" (22).
  QAction* w1(int index) const { return w1_[index - 1]; }
  QAction* Print() const { return Print_; }
  QAction* HTMLP() const { return HTMLP_; }
  QAction* Export() const { return Export_; }
  // The week the grid shows.
  const SeasonWeek& week() const { return week_; }

 protected:
  void Form_Activate() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void BuildMenus();
  // Enter in the editor: the cell takes the text and the week is written,
  // or the text is refused and the editor stays.
  void txtEdit_Enter();
  // Writes every row's line and total to the week the grid shows; returns
  // the refusals or an error text.
  std::string SaveLines();
  // Hides the editor; its text is not written.
  void EndEdit();
  // Moves the cursor, after the running event, to a cell; not when the user
  // has moved it meanwhile.
  void PostMove(int32_t row, int32_t column);
  // Moves the cursor now from a cell confirmed with Enter, as Tab would.
  void MoveOn(int32_t row, int32_t column);
  std::string Title() const;

  SeasonFileEditor editor_;
  // The user's decimal separator, as the cells show and take lines.
  char separator_;
  SeasonWeek week_;
  GridOutputs outputs_;
  Grid* Grid1_;
  QLineEdit* txtEdit_;
  QPushButton* Command1_;
  int32_t edit_row_ = 0;
  int32_t edit_column_ = 0;
  bool committing_ = false;
  QMenu* file_;
  QMenu* week_menu_;
  QMenu* Hlp_;
  QAction* Print_;
  QAction* HTMLP_;
  QAction* Export_;
  std::array<QAction*, 22> w1_{};
};

}  // namespace tavex
