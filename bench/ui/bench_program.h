#pragma once

// The program as a user starts it, for the benchmarks of its windows: the
// splash window, then the main window over a program folder of the
// benchmark's own.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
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
