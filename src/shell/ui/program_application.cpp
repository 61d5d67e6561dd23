#include "shell/ui/program_application.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <new>

#include "platform/file_io.h"
#include "shell/out_of_memory.h"
#include "shell/ui/child_window.h"
#include "shell/ui/event_handlers.h"
#include "shell/ui/rich_edit_window.h"

namespace tavex {

namespace {

// The menu command an event to a menu or menu bar may trigger: the one under
// the pointer or the keyboard's choice. Taken before the event is handled,
// since a menu forgets it as it closes.
QAction* MenuCommand(QObject* receiver, const QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::KeyPress)
    return nullptr;
  if (auto* menu = qobject_cast<QMenu*>(receiver)) return menu->activeAction();
  if (auto* bar = qobject_cast<QMenuBar*>(receiver)) return bar->activeAction();
  return nullptr;
}

// What the user started with the event to `receiver`: the command (a menu
// command, an action's shortcut, a button), the window it was given in and
// the viewer's document. `command` is the menu command taken before.
UnfinishedWork WorkOf(QObject* receiver, QAction* command) {
  UnfinishedWork work;
  if (!receiver) return work;
  QObject* place = receiver;
  if (!command) command = qobject_cast<QAction*>(receiver);
  if (auto* tool = qobject_cast<QToolButton*>(receiver); tool && !command)
    command = tool->defaultAction();
  if (command) {
    work.command = PlainCommandText(command->text().toStdString());
    if (!qobject_cast<QMenu*>(receiver) && !qobject_cast<QMenuBar*>(receiver))
      place = command->parent();
  } else if (auto* button = qobject_cast<QAbstractButton*>(receiver)) {
    work.command = PlainCommandText(button->text().toStdString());
  }
  // The window: the nearest child window, dialog or window with a title
  // around it; the main window, whose title names the active child window,
  // is named by none.
  for (QObject* o = place; o; o = o->parent()) {
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget || qobject_cast<QMenu*>(widget)) continue;
    if (qobject_cast<QMainWindow*>(widget)) break;
    if (auto* viewer = qobject_cast<RichEditWindow*>(widget)) {
      work.document = viewer->FileName();
      break;
    }
    if ((widget->isWindow() || qobject_cast<ChildWindow*>(widget)) &&
        !widget->windowTitle().isEmpty()) {
      work.window = widget->windowTitle().toStdString();
      break;
    }
  }
  return work;
}

// Whether an event can start a piece of work that the message names: input,
// and a timer or queued call that goes on with one. Its receiver is no object
// being destroyed, which a guarding pointer must never follow.
bool StartsWork(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Timer:
    case QEvent::MetaCall:
      return true;
    default:
      return false;
  }
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
  if (platformName() == "xcb") destroyed_windows_ = std::make_unique<DestroyedWindows>();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  const HandlerScope handler;
  const uint64_t written = FilesWritten();
  const bool starts_work = StartsWork(event);
  const QPointer<QObject> target = starts_work ? receiver : nullptr;
  const QPointer<QAction> command = starts_work ? MenuCommand(receiver, event) : nullptr;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    if (!reporting_) {
      reporting_ = true;
      const std::string message =
          OutOfMemoryMessage(WorkOf(target, command), FilesWritten() - written);
      if (out_of_memory_)
        out_of_memory_(message);
      else
        QMessageBox::warning(nullptr, applicationName(), QString::fromStdString(message));
      reporting_ = false;
    }
    return false;
  }
}

}  // namespace tavex
