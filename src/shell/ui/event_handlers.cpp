#include "shell/ui/event_handlers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <deque>
#include <utility>

namespace tavex {

namespace {

thread_local int depth = 0;

struct Waiting {
  QPointer<QObject> context;
  std::function<void()> work;
};

// What waits for the outermost handler to return, in the order it came.
thread_local std::deque<Waiting> waiting;

void RunWaiting() {
  // Work run here may send events in turn: their end finds the rest.
  while (depth == 0 && !waiting.empty()) {
    Waiting next = std::move(waiting.front());
    waiting.pop_front();
    if (next.context) next.work();
  }
}

constexpr char kKeeperName[] = "tavexDeletionKeeper";

class DeletionKeeper : public QObject {
 public:
  explicit DeletionKeeper(QObject* kept) : QObject(kept) { setObjectName(kKeeperName); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The delete's own delivery is one handler; another below it is still at work.
    if (event->type() != QEvent::DeferredDelete || HandlersRunning() <= 1) return false;
    WhenNoHandlerRuns(
        watched, [watched] { QCoreApplication::postEvent(watched, new QDeferredDeleteEvent()); });
    return true;
  }
};

}  // namespace

int HandlersRunning() {
  return depth;
}

HandlerScope::HandlerScope() {
  ++depth;
}

HandlerScope::~HandlerScope() {
  --depth;
  if (depth == 0) RunWaiting();
}

void WhenNoHandlerRuns(QObject* context, std::function<void()> work) {
  if (depth == 0) {
    work();
    return;
  }
  waiting.push_back({context, std::move(work)});
}

void KeepWhileHandlersRun(QObject* object) {
  if (object->findChild<DeletionKeeper*>(kKeeperName, Qt::FindDirectChildrenOnly)) return;
  object->installEventFilter(new DeletionKeeper(object));
}

}  // namespace tavex
