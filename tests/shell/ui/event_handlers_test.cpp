#include "shell/ui/event_handlers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "support/ui/wait_for.h"

namespace tavex {
namespace {

// Runs `handler` as the event loop delivers a queued call, and waits for it to end.
template <typename Handler>
void InAHandler(Handler handler) {
  bool ended = false;
  QObject context;
  QMetaObject::invokeMethod(
      &context,
      [&] {
        handler();
        ended = true;
      },
      Qt::QueuedConnection);
  ASSERT_TRUE(testing::WaitFor("the handler's end", [&] { return ended; }));
}

TEST(EventHandlers, CountsTheHandlersOnTheStack) {
  EXPECT_EQ(HandlersRunning(), 0);
  std::vector<int> seen;
  InAHandler([&] {
    seen.push_back(HandlersRunning());
    // A queued call delivered while this handler lets events run.
    bool nested = false;
    QObject context;
    QMetaObject::invokeMethod(
        &context,
        [&] {
          seen.push_back(HandlersRunning());
          nested = true;
        },
        Qt::QueuedConnection);
    while (!nested)
      QApplication::processEvents();
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(HandlersRunning(), 0);
}

TEST(EventHandlers, WorkWaitsForTheOutermostHandlerAndForItsContext) {
  std::vector<int> done;
  WhenNoHandlerRuns(qApp, [&] { done.push_back(0); });
  EXPECT_EQ(done, std::vector<int>{0}) << "outside every event: at once";
  InAHandler([&] {
    WhenNoHandlerRuns(qApp, [&] { done.push_back(1); });
    auto* gone = new QObject;
    WhenNoHandlerRuns(gone, [&] { done.push_back(2); });
    delete gone;
    WhenNoHandlerRuns(qApp, [&] { done.push_back(3); });
    QApplication::processEvents();
    EXPECT_EQ(done, std::vector<int>{0}) << "not while the handler runs";
  });
  EXPECT_EQ(done, (std::vector<int>{0, 1, 3}));
}

// A window closed (deleted on its close) while a handler lets events run is
// still there when the handler goes on, and deleted once it has returned.
TEST(EventHandlers, AWindowClosedUnderARunningHandlerGoesOnceItReturns) {
  QPointer<QWidget> window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  KeepWhileHandlersRun(window);
  KeepWhileHandlersRun(window);  // once is enough; twice changes nothing
  bool there_after_the_close = false;
  InAHandler([&] {
    // The close comes inside the handler's own pump, as a window manager's
    // does; a call queued after it comes after the delete it leaves.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    ASSERT_TRUE(testing::WaitFor("the close", [&] { return !window || window->isHidden(); }));
    bool after = false;
    QObject context;
    QMetaObject::invokeMethod(
        &context, [&] { after = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(testing::WaitFor("the call after the close", [&] { return after; }));
    there_after_the_close = window && window->isHidden();
  });
  EXPECT_TRUE(there_after_the_close);
  EXPECT_TRUE(testing::WaitFor("the window deleted", [&] { return window.isNull(); }));
}

// Closed from outside every handler, it goes as any such window does.
TEST(EventHandlers, AWindowClosedWithNoHandlerRunningGoesAtTheNextRound) {
  QPointer<QWidget> window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  KeepWhileHandlersRun(window);
  window->close();
  ASSERT_FALSE(window.isNull());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace tavex
