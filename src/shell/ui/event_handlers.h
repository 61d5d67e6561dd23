#pragma once

#include <QObject>
#include <functional>

namespace tavex {

// The event handlers on the stack of this thread, as the program's
// application object counts them: 0 outside every event, 1 in an event that
// an event loop delivers (or that code outside every event sends), more in an
// event that a handler sends, or that comes while a handler lets events run
// (a progress step, the wait cursor, a modal box). Without the program's
// application object, always 0.
int HandlersRunning();

// Counts one event's handler while it lives (the application's notify); the
// end of the outermost runs what waits for no handler to run.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs `work` once no event handler runs: at once outside every event, else
// as the outermost handler returns. Dropped when `context` is gone by then.
void WhenNoHandlerRuns(QObject* context, std::function<void()> work);

// A deferred delete of `object` (deleteLater, or a close with
// WA_DeleteOnClose) that comes while a handler below it runs, which may be
// one of the object's own, waits until no handler runs: the handler goes on
// with the object as it was left, never with a deleted one.
void KeepWhileHandlersRun(QObject* object);

}  // namespace tavex
