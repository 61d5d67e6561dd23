#pragma once

namespace tavex {

// Makes every child window of the program known to the main window by name.
void RegisterChildWindows();

}  // namespace tavex
