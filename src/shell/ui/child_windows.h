#pragma once

namespace tavex {

// Makes every window of the program known to the main window by name, and
// only those.
void RegisterChildWindows();

}  // namespace tavex
