#pragma once

#include <QApplication>
#include <functional>

namespace tavex {

// What the program says when memory runs out while it handles an event.
inline constexpr char kOutOfMemoryMessage[] = "The document is too large to show.";

// The program's application object. Memory that runs out while an event is
// handled (a document, a report or an import too large for what is left)
// ends that piece of work with a message, not the program: files are
// written whole or not at all, so nothing half-written stays behind.
class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv);

  // Shows the message; until it is set, a message box without an owner.
  void SetOutOfMemoryHandler(std::function<void()> handler) { out_of_memory_ = std::move(handler); }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void()> out_of_memory_;
  bool reporting_ = false;  // the message is up: no second one over it
};

}  // namespace tavex
