#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <type_traits>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// Plays the user of the next window of type Window that waits for an answer:
// a modal window, or, for a menu, the popup menu on top. Made before the call
// that shows it, it looks for it while the events run (that call's own loop
// included) and runs `act` once, on the first such window on the screen (only
// `only`, when given). `act` is expected to close it: one left open fails the
// test (after kWaitMs) and is closed, so the test goes on rather than
// hanging. It looks no more once it has acted or is destroyed.
//   testing::WhenShown<QPrintDialog> user([](QPrintDialog* shown) { shown->reject(); });
//   dialog.ShowPrinter();
//   EXPECT_TRUE(user.Acted());
template <typename Window>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(Window*)> act, const QWidget* only = nullptr)
      : act_(std::move(act)), only_(only) {
    look_.setInterval(5);
    QObject::connect(&look_, &QTimer::timeout, [this] { Look(); });
    look_.start();
    left_open_.setSingleShot(true);
  }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

  // Whether the window showed and `act` ran.
  bool Acted() const { return acted_; }

 private:
  static QWidget* OnTop() {
    if constexpr (std::is_base_of_v<QMenu, Window>) return QApplication::activePopupWidget();
    return QApplication::activeModalWidget();
  }

  void Look() {
    auto* shown = qobject_cast<Window*>(OnTop());
    if (!shown || !shown->isVisible() || (only_ && shown != only_)) return;
    look_.stop();
    acted_ = true;
    const std::string title = shown->windowTitle().toStdString();
    QPointer<Window> window = shown;
    act_(shown);
    if (!window || !window->isVisible()) return;
    QObject::connect(&left_open_, &QTimer::timeout, window, [window, title] {
      if (!window->isVisible()) return;
      ADD_FAILURE() << "the window \"" << title << "\" stayed open";
      window->close();
    });
    left_open_.start(kWaitMs);
  }

  std::function<void(Window*)> act_;
  const QWidget* only_;
  QTimer look_;
  QTimer left_open_;
  bool acted_ = false;
};

}  // namespace tavex::testing
