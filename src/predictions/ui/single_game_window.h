#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "components/ui/background.h"
#include "components/ui/resizer.h"
#include "engine/kv_predict.h"
#include "shell/ui/child_context.h"

namespace tavex {

// The single-game window `Singleg`, "Single Game Prediction": a pairing of
// the user's choosing (home team, away team, a line and a total) predicted
// with the current formula at the selected week. The predicted points show
// under the team boxes; a side the formula would play, and the total box
// when it would play the over or the under, turn red. A modal window owned
// by the main window, opened by its "Single Game" button.
class SingleGameWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr char kName[] = "Singleg";

  explicit SingleGameWindow(ChildContext& context);

  // "Predict": the marks reset, the run, the points and marks shown; a box
  // naming no team gives a message and no run. One run at a time: "Predict"
  // is disabled while its run lets events run, and a press then does nothing.
  void Command3d1_Click();
  // "Exit". During a run the window closes once the run has ended.
  void Command3d2_Click();
  // Whether a run is in progress.
  bool Running() const { return running_; }
  // The window's prediction engine.
  KvPredict& KvPredict1() { return KvPredict1_; }

  // Closing (Exit, the close box, Escape) during a run waits for its end.
  void done(int result) override;

  QComboBox* Combo1() const { return Combo1_; }  // the home team
  QComboBox* Combo2() const { return Combo2_; }  // the away team
  QLineEdit* Text1() const { return Text1_; }    // the line
  QLineEdit* Text2() const { return Text2_; }    // the total
  QLabel* lblHome() const { return lblHome_; }
  QLabel* lblAway() const { return lblAway_; }
  QPushButton* Command3d1() const { return Command3d1_; }
  QPushButton* Command3d2() const { return Command3d2_; }

  // The back colour of a label or box (colour value, red in the low byte).
  static uint32_t BackColor(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
  void Form_Activate();
  static void SetBackColor(QWidget* widget, uint32_t color);

  ChildContext& context_;
  KvPredict KvPredict1_;
  cResizer* Resize_ = nullptr;
  cBackGround background_;
  QComboBox* Combo1_;
  QComboBox* Combo2_;
  QLineEdit* Text1_;
  QLineEdit* Text2_;
  QLabel* lblHome_;
  QLabel* lblAway_;
  QPushButton* Command3d1_;
  QPushButton* Command3d2_;
  bool activated_ = false;
  bool running_ = false;
  std::optional<int> closing_;  // a close asked for during the run, done after it
};

}  // namespace tavex
