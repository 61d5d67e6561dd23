#pragma once

#include <QString>
#include <QTest>

#include "shell_fixture.h"
#include "support/ui/screenshots.h"
#include "support/ui/window_frame.h"
#include "support/ui/xdotool.h"

namespace tavex::testing {

// The tests that run on a virtual X display with the xcb platform (their own CTest
// entries) start the real program on an X display and keep screenshots.

// A host that records the input boxes and the messages and shows them for
// real, owned as the program owns them.
class RealBoxesHost : public TestShellHost {
 public:
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override {
    inputs_asked.push_back({prompt, title, default_text});
    return MessageHost::InputBox(prompt, title, default_text);
  }
  void ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) override {
    messages.push_back(text);
    MessageHost::ShowMessage(text, title, icon);
  }
};

// Starts the program as main() does, with a host of its own: the splash
// window, whose timer loads the main window. Returns once the main window is
// on the screen, framed where a window manager runs, at the size it takes
// there, and its first window activated at that size.
inline ::testing::AssertionResult StartOnTheDisplay(ShellFixture& shell, TestShellHost& host) {
  host.program_folder = shell.host.program_folder;
  host.loadMain = [&] {
    if (shell.main) return;
    shell.main = std::make_unique<MainWindow>(shell.state, host, shell.windows);
    host.set_owner(shell.main.get());
    shell.main->Load();
    shell.main->show();
  };
  host.LoadSplash();
  if (auto shown = WaitFor("the main window after the splash window",
                           [&] { return shell.main && !host.splash(); });
      !shown)
    return shown;
  if (auto framed = WaitForFrame(shell.main.get()); !framed) return framed;
  if (auto sized = WaitFor("the main window's size", [&] { return shell.main->HasItsSize(); });
      !sized)
    return sized;
  if (ChildWindow* child = shell.main->activeChild())
    return WaitFor("the first window activated", [child] { return child->activated(); });
  return ::testing::AssertionSuccess();
}

}  // namespace tavex::testing
