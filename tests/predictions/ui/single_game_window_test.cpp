#include "predictions/ui/single_game_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "predictions/prediction_grid.h"
#include "predictions_window_fixture.h"
#include "support/ui/control_pictures.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::PredictionsWindowTest;

constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;

// The single-game window over week 17 of 2001 with formula F, shown as a
// window of its own.
class SingleGameTest : public PredictionsWindowTest {
 protected:
  void SetUp() override {
    Setting<std::string>("Formula", "Current", "").set("F.fla");
    ASSERT_TRUE(shell.Start());
    SelectWeek(17);
    single.reset(dynamic_cast<SingleGameWindow*>(
        shell.windows.MakeWindow(SingleGameWindow::kName, *shell.main)));
    ASSERT_NE(single, nullptr);
    single->show();
  }
  void Choose(const QString& home, const QString& away, const QString& line, const QString& total) {
    single->Combo1()->setCurrentText(home);
    single->Combo2()->setCurrentText(away);
    single->Text1()->setText(line);
    single->Text2()->setText(total);
    single->Command3d1()->click();
  }

  std::unique_ptr<SingleGameWindow> single;
};

TEST_F(SingleGameTest, OffersTheSeasonsTeamsUnderTheirCaptions) {
  EXPECT_EQ(single->windowTitle(), "Single Game Prediction");
  for (QComboBox* box : {single->Combo1(), single->Combo2()}) {
    ASSERT_EQ(box->count(), 31);
    EXPECT_EQ(box->itemText(0), "Arizona");
    EXPECT_EQ(box->itemText(30), "Cleveland");
    EXPECT_EQ(box->currentText(), "");
  }
  EXPECT_EQ(single->Command3d1()->text(), "Predict");
  EXPECT_EQ(single->Command3d2()->text(), "Exit");
  // The captions stand above their boxes.
  QStringList captions;
  for (QLabel* label : single->findChildren<QLabel*>())
    if (label->objectName().startsWith("ctlLabel")) {
      captions << label->text().trimmed();
    }
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"Away Team", "Home Team", "Line", "Total"}));
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblHome()), kLightGrey);
  EXPECT_EQ(SingleGameWindow::BackColor(single->Text2()), kWhite);
}

TEST_F(SingleGameTest, PredictsThePairingAndMarksThePlaysOfTheLineAndTotal) {
  // New England at Carolina, as the week's grid predicts it: 23.3 to 19.4.
  // Min. Diff. 1 and Max. Diff. 10; the line and total go to whole numbers,
  // halves to the even one.
  const struct {
    const char *line, *total;
    bool home, away;
    uint32_t total_box;
  } cases[] = {
      {"6.5", "36", true, false, kRed},       // 19.4 + 6 - 23.3 = 2.1; over: 42.7 > 36 + 1
      {"-3.5", "50", false, true, kRed},      // 23.3 + 4 - 19.4 = 7.9; under: 42.7 < 50 - 1
      {"-2.5", "42.5", false, true, kWhite},  // -2: 5.9 for the away team; 42.7 within 1 of 42
      {"", "", false, true, kWhite},          // line 0: 3.9 for the away team; total 0 no play
      {"12", "40.5", true, false, kRed},      // 19.4 + 12 - 23.3 = 8.1; over 40: 42.7 > 41
      {"20", "41.5", false, false, kWhite},   // 16.1: past Max. Diff.; 42 like 42.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.total);
    Choose("Carolina", "New England", c.line, c.total);
    EXPECT_EQ(single->lblHome()->text(), "19.4");
    EXPECT_EQ(single->lblAway()->text(), "23.3");
    EXPECT_EQ(SingleGameWindow::BackColor(single->lblHome()), c.home ? kRed : kLightGrey);
    EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), c.away ? kRed : kLightGrey);
    EXPECT_EQ(SingleGameWindow::BackColor(single->Text2()), c.total_box);
  }
  EXPECT_TRUE(shell.host.messages.empty());
  testing::KeepPicture(single->grab().toImage(), "single-game");
}

TEST_F(SingleGameTest, ABoxWithoutATeamGivesTheMessageAndNoRun) {
  for (auto [home, away] :
       {std::pair{"", "Denver"}, std::pair{"Denver", ""}, std::pair{"Nowhere", "Denver"}}) {
    SCOPED_TRACE(std::string(home) + " / " + away);
    shell.host.messages.clear();
    single->lblHome()->clear();
    Choose(home, away, "3", "40");
    EXPECT_EQ(shell.host.messages,
              std::vector<std::string>{"You must select a team for both home and away\r\n"
                                       "You should also enter a line, or I will use zero for "
                                       "both."});
    EXPECT_EQ(single->lblHome()->text(), "");
    EXPECT_EQ(SingleGameWindow::BackColor(single->Text2()), kWhite);
  }
}

TEST_F(SingleGameTest, EnterMovesOnAndAnEnteredBoxIsSelected) {
  single->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(single.get(), testing::kWaitMs));
  single->Text1()->setText("-3.5");
  single->Text1()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(single->Text1()->selectedText(), "-3.5");
  QTest::keyClick(single->Text1(), Qt::Key_Return);
  EXPECT_TRUE(single->Text2()->hasFocus());
  EXPECT_EQ(single->Text1()->text(), "-3.5");
}

TEST_F(SingleGameTest, SingleGameOnTheToolbarOpensItModalAndExitClosesIt) {
  single.reset();
  bool seen = false;
  // Once the window is up: look at it and press Exit.
  testing::WhenShown<QWidget> user([&](QWidget* modal) {
    auto* window = qobject_cast<SingleGameWindow*>(modal);
    if (!window) {
      modal->close();
      return;
    }
    seen = true;
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->parentWidget(), shell.main.get());
    window->Command3d2()->click();
  });
  shell.main->cToolbar2_ButtonClick(6);
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Presses `button` from the events the window's engine lets run during a
// press of Predict; counts the engine runs that start inside another. The
// engine's own pump comes back at the end, unless the window went.
class PressDuringRun {
 public:
  PressDuringRun(SingleGameWindow& window, QPushButton* button)
      : window_(&window), pump_(window.KvPredict1().PumpEvents) {
    window.KvPredict1().PumpEvents = [this, button] {
      if (depth_ > 0) ++nested;
      ++depth_;
      if (!pressed) {
        pressed = true;
        predict_enabled = window_->Command3d1()->isEnabled();
        QTest::mouseClick(button, Qt::LeftButton);
        open_after_press = window_->isVisible();
      }
      pump_();
      --depth_;
    };
  }
  ~PressDuringRun() {
    if (window_) window_->KvPredict1().PumpEvents = pump_;
  }

  int nested = 0;
  bool pressed = false, predict_enabled = true, open_after_press = false;

 private:
  QPointer<SingleGameWindow> window_;
  std::function<void()> pump_;
  int depth_ = 0;
};

// One run at a time: Predict pressed while its run lets events run starts no
// second run on the window's engine; the marks are those of the run alone,
// and Predict works again after it.
TEST_F(SingleGameTest, PredictDuringItsRunStartsNoSecondRun) {
  Choose("Carolina", "New England", "6.5", "36");
  ASSERT_EQ(single->lblHome()->text(), "19.4");
  const uint32_t home = SingleGameWindow::BackColor(single->lblHome());
  const uint32_t total = SingleGameWindow::BackColor(single->Text2());
  // From the keyboard: Predict has it again after the run, not Exit.
  single->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(single.get(), testing::kWaitMs));
  single->Command3d1()->setFocus(Qt::TabFocusReason);
  {
    PressDuringRun during(*single, single->Command3d1());
    single->lblHome()->clear();
    QTest::keyClick(single->Command3d1(), Qt::Key_Space);
    ASSERT_TRUE(during.pressed);
    EXPECT_FALSE(during.predict_enabled);
    EXPECT_EQ(during.nested, 0);
  }
  EXPECT_FALSE(single->Running());
  EXPECT_TRUE(single->Command3d1()->isEnabled());
  EXPECT_TRUE(single->Command3d1()->hasFocus());
  EXPECT_EQ(single->lblHome()->text(), "19.4");
  EXPECT_EQ(single->lblAway()->text(), "23.3");
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblHome()), home);
  EXPECT_EQ(SingleGameWindow::BackColor(single->Text2()), total);
  Choose("Carolina", "New England", "-3.5", "50");
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), kRed);
  EXPECT_TRUE(shell.host.messages.empty());
}

// Exit pressed while a run lets events run closes the modal window once the
// run has ended, never under it.
TEST_F(SingleGameTest, ExitDuringARunClosesTheWindowAfterIt) {
  single.reset();
  bool ran = false, open_after_press = false;
  QPointer<SingleGameWindow> shown;
  testing::WhenShown<SingleGameWindow> user([&](SingleGameWindow* window) {
    shown = window;
    window->Combo1()->setCurrentText("Carolina");
    window->Combo2()->setCurrentText("New England");
    PressDuringRun during(*window, window->Command3d2());
    QTest::mouseClick(window->Command3d1(), Qt::LeftButton);
    ran = during.pressed;
    open_after_press = during.open_after_press;
  });
  shell.main->cToolbar2_ButtonClick(6);
  EXPECT_TRUE(user.Acted());
  EXPECT_TRUE(ran);
  EXPECT_TRUE(open_after_press);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(testing::WaitFor("the single-game window gone", [&] { return shown.isNull(); }));
  EXPECT_TRUE(shell.host.messages.empty());
}

}  // namespace
}  // namespace tavex
