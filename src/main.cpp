/*
 * Prepares the program folder, loads the newest season found in it and shows a window stating what
 * was loaded. The session made here carries the folder and the season arrays from step to step.
 * The folder must be set and prepared before a season file is looked for, and a failure there ends
 * the program with exit code 1.
 */
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include "platform/program_folder.h"
#include "platform/ui/message_host.h"
#include "season/season_file.h"
#include "season/season_loader.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavex");

  tavex::Session session;
  session.ProgramFolder = tavex::DefaultProgramFolder();
  std::string error;
  if (tavex::PrepareProgramFolder(session.ProgramFolder, tavex::BundledDataFolder(), error) < 0) {
    QMessageBox::critical(nullptr, "Tavex", QString::fromStdString(error));
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle("Tavex 2001");
  tavex::MessageHost host(&window);

  // The newest season with a file, and the seasons before it.
  for (int year = 2001; year >= 1984; --year) {
    // The years run downward, so the first file found is the newest; with none, nothing is loaded
    // and the window still opens.
    if (std::filesystem::exists(tavex::SeasonFilePath(session.ProgramFolder, year))) {
      session.Arrays.CurrentYear = static_cast<int16_t>(year);
      const QDate today = QDate::currentDate();
      tavex::LoadArray(session, tavex::GetYearsToLoad(session.ProgramFolder), host,
                       {today.year(), today.month(), today.day()});
      break;
    }
  }

  auto* label = new QLabel(QString("Seasons loaded up to %1: %2 weeks.\nProgram folder: %3")
                               .arg(session.Arrays.CurrentYear)
                               .arg(session.Arrays.WeekLabels.size())
                               .arg(QString::fromStdString(session.ProgramFolder.string())));
  // The window owns the label once it is the central widget.
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.resize(800, 600);
  window.show();
  return app.exec();
}
