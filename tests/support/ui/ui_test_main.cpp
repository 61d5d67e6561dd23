#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "shell/ui/program_application.h"
#include "support/test_verdict.h"

// Window tests run offscreen unless a platform is chosen, in the program's
// application object, and never touch the user's own settings store. The
// exit code tells CTest a run whose every case skipped (test_verdict.h).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tavex::ProgramApplication app(argc, argv);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return tavex::testing::TestRunExitCode(RUN_ALL_TESTS());
}
