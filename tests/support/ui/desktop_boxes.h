#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "support/ui/wait_for.h"
#include "support/ui/x_property.h"
#include "support/ui/xdotool.h"

namespace tavex::testing {

// Plays the user of every modal box the program shows on a desktop with a
// window manager, as a person would: once the manager has placed the box and
// made it active, `answer` (when given) looks at it or types into it through
// xdotool, then Enter closes it. A box still open a second after its Enter
// gets another. Made before what shows the boxes; it answers while the
// events run, until it is destroyed.
//   BoxesAnswered boxes([](QWidget* box, int number) { Xdo({"type", "mine"}); });
//   ClickAt(...);
//   ASSERT_TRUE(boxes.WaitForAnswers(2));
class BoxesAnswered {
 public:
  // The box, and its number among the boxes answered (the first is 1).
  using Answer = std::function<void(QWidget* box, int number)>;

  explicit BoxesAnswered(Answer answer = {}) : answer_(std::move(answer)) {
    QObject::connect(&look_, &QTimer::timeout, [this] { Look(); });
    look_.start(50);
  }
  BoxesAnswered(const BoxesAnswered&) = delete;
  BoxesAnswered& operator=(const BoxesAnswered&) = delete;

  // How many boxes were answered.
  int count() const { return count_; }

  // Waits until `n` boxes were answered and none is open.
  ::testing::AssertionResult WaitForAnswers(int n) {
    return WaitFor(std::to_string(n) + " message boxes answered",
                   [&] { return count_ >= n && !QApplication::activeModalWidget(); });
  }

 private:
  void Look() {
    QWidget* box = QApplication::activeModalWidget();
    if (answering_ || !box || !box->isVisible()) return;
    if (box == answered_ && since_.elapsed() < 1000) return;
    answering_ = true;  // the waits below run events, this timer's included
    const QPointer<QWidget> shown = box;
    const ::testing::AssertionResult active =
        WaitFor('"' + box->windowTitle().toStdString() + "\" placed and active",
                [&] { return !shown || (Managed(shown->winId()) && shown->isActiveWindow()); });
    EXPECT_TRUE(active);
    if (active && shown) {
      if (shown != answered_) {
        ++count_;
        answered_ = shown;
        if (answer_) answer_(shown, count_);
      }
      since_.start();
      if (shown) Xdo({"key", "Return"});
    }
    answering_ = false;
  }

  Answer answer_;
  QTimer look_;
  QPointer<QWidget> answered_;  // empty once that box is gone
  QElapsedTimer since_;
  bool answering_ = false;
  int count_ = 0;
};

}  // namespace tavex::testing
