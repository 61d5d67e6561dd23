#include "shell/ui/program_application.h"

#include <QMessageBox>
#include <new>

namespace tavex {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    if (!reporting_) {
      reporting_ = true;
      if (out_of_memory_)
        out_of_memory_();
      else
        QMessageBox::warning(nullptr, applicationName(), kOutOfMemoryMessage);
      reporting_ = false;
    }
    return false;
  }
}

}  // namespace tavex
