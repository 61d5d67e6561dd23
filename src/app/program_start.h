#pragma once

#include "shell/ui/app_state.h"
#include "shell/ui/shell_host.h"
#include "shell/ui/window_registry.h"

namespace tavex {

// Runs the program on the program folder of `state`: the splash window,
// whose first timer loads the main window, then the events until the main
// window closes, or until the splash window closes before the main window
// is loaded (at any moment, in its own load sequence too). Returns the
// program's exit code.
int RunProgram(AppState& state, ShellHost& host, const WindowRegistry& windows);

}  // namespace tavex
