#pragma once

// The program as a user starts it, for the benchmarks of its windows: the
// application with a settings store and a program folder of the benchmark's
// own, then the splash window and the main window over that folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/program_windows.h"
#include "shell/ui/main_window.h"
#include "shell/ui/shell_host.h"

namespace tavex::bench {

// Messages go to the terminal; questions are answered Yes.
class BenchHost : public ShellHost {
 public:
  void ShowMessage(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
  }
  bool AskYesNo(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "question: %s\n", text.c_str());
    return true;
  }
};

// The application of a benchmark: offscreen unless a platform is chosen,
// going on when its last window closes, with a settings store and a program
// folder of its own that go with it.
class BenchApplication {
 public:
  BenchApplication(int& argc, char** argv) : app_(argc, argv) {
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
  }

  std::filesystem::path Folder() const { return home_.path().toStdString(); }

  // Copies the season files `names` from `seasons` into the program folder;
  // false, said on the terminal, when one is not there.
  bool CopySeasons(const std::filesystem::path& seasons, std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    for (const char* name : names) {
      std::error_code ec;
      if (!fs::copy_file(seasons / name, Folder() / name, fs::copy_options::overwrite_existing,
                         ec)) {
        std::fprintf(stderr, "%s is not in %s\n", name, seasons.c_str());
        return false;
      }
    }
    return true;
  }

 private:
  // Chooses the platform before the application starts.
  struct Offscreen {
    Offscreen() {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  } offscreen_;
  QApplication app_;
  QTemporaryDir settings_, home_;
};

struct BenchProgram {
  AppState state;
  const WindowRegistry windows = ProgramWindows();
  BenchHost host;
  std::unique_ptr<MainWindow> main;

  // Starts the program on `folder` and waits, a minute at most, until its
  // main window shows and the splash window has gone; false, said on the
  // terminal, when it did not start.
  bool Start(const std::filesystem::path& folder) {
    state.session.ProgramFolder = folder;
    host.program_folder = folder.string();
    host.loadMain = [this] {
      if (main) return;
      main = std::make_unique<MainWindow>(state, host, windows);
      host.set_owner(main.get());
      main->Load();
      main->show();
    };
    host.LoadSplash();
    QElapsedTimer waited;
    waited.start();
    auto started = [&] { return main && main->isVisible() && !host.splash(); };
    while (!started() && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!started()) std::fprintf(stderr, "the program did not start\n");
    return started();
  }

  ~BenchProgram() {
    main.reset();
    host.UnloadSplash();
  }
};

}  // namespace tavex::bench
