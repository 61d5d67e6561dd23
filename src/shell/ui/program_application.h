#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/destroyed_windows.h"

namespace tavex {

// The program's application object. Memory that runs out while an event is
// handled (a document, a report or an import too large for what is left)
// ends that piece of work with a message, not the program: the message says
// what could not be finished (the button or menu command, its window, the
// document of the viewer) and whether it had written anything by then. On
// an X display, a window another program destroys is closed
// (DestroyedWindows), so that no modal window left without one stops the
// program. It also counts the event handlers on the stack (event_handlers.h).
class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv);

  // Shows the message; until it is set, a message box without an owner.
  void SetOutOfMemoryHandler(std::function<void(const std::string& message)> handler) {
    out_of_memory_ = std::move(handler);
  }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void(const std::string&)> out_of_memory_;
  bool reporting_ = false;  // the message is up: no second one over it
  std::unique_ptr<DestroyedWindows> destroyed_windows_;
};

}  // namespace tavex
