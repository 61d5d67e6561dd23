// app/: the program's assembly: main() and the one list of its windows. The
// only folder that may include every other; none includes it.
#pragma once

#include "shell/ui/window_registry.h"

namespace tavex {

// Every window of the program, registered for its main window: the one place
// that knows them all. A new window is one line here.
WindowRegistry ProgramWindows();

}  // namespace tavex
