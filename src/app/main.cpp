/*
 * Shows a single error box and exits when started with --report-exception, and otherwise runs the
 * whole program. A normal start prepares the program folder, then passes one shared state, the
 * host and the window registry to RunProgram, whose result becomes the exit code. The application
 * object is made first because the message boxes on both paths need it.
 */
#include <QApplication>
#include <QMessageBox>

#include "app/program_start.h"
#include "app/program_windows.h"
#include "components/ui/qt_dialog_backend.h"
#include "platform/program_folder.h"
#include "platform/run_time_error.h"
#include "shell/exception_names.h"
#include "shell/ui/program_application.h"
#include "shell/ui/toolbar_pictures.h"

int main(int argc, char* argv[]) {
  tavex::ProgramApplication app(argc, argv);
  QApplication::setApplicationName("Tavex");
  QApplication::setOrganizationName("Tavex");
  QApplication::setWindowIcon(tavex::ProgramIcon());

  // Started by the processor-exception handler of a program that has ended.
  if (argc == 3 && QString(argv[1]) == "--report-exception") {
    QMessageBox::critical(nullptr, "Tavex",
                          QString("Run-time error '%1':\n\n%2\n\nSource: %3\n\n"
                                  "Tavex has ended without writing anything further.")
                              .arg(tavex::kErrProcessorException)
                              .arg(QString::fromLocal8Bit(argv[2]))
                              .arg(tavex::kExceptionErrorSource));
    return 0;
  }

  tavex::InstallQtDialogBackend();
  tavex::AppState state;
  state.session.ProgramFolder = tavex::DefaultProgramFolder();
  std::string error;
  // Only a negative result stops the start, with exit code 1 and before any program window exists;
  // zero or more goes on.
  if (tavex::PrepareProgramFolder(state.session.ProgramFolder, tavex::BundledDataFolder(), error) <
      0) {
    QMessageBox::critical(nullptr, "Tavex", QString::fromStdString(error));
    return 1;
  }

  const tavex::WindowRegistry windows = tavex::ProgramWindows();
  tavex::ShellHost host;
  host.program_folder = state.session.ProgramFolder.string();
  app.SetOutOfMemoryHandler([&host](const std::string& message) {
    host.ShowMessage(message, "", tavex::MsgIcon::Exclamation);
  });
  // Blocks until the program ends. The main window made inside is destroyed before this returns,
  // so these locals outlive it.
  const int result = tavex::RunProgram(state, host, windows);
  app.SetOutOfMemoryHandler(nullptr);  // the host goes before the application
  return result;
}
