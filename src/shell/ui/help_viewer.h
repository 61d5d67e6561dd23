#pragma once

#include <QWidget>
#include <string>

namespace tavex {

// The help page: installed into the program folder as "Tavex.html" and shown
// in the program's help viewer, opened by F1.

// Remembers the help owner, installs the help page into the program folder
// and makes the help viewer the help engine of the dialog objects.
void SetHelpFile(QWidget& owner, const std::string& program_folder);

// Shows the help viewer at the section of a window title (the start when empty).
void ShowHelpFile(const std::string& window_title);

// Closes the help viewer; nothing happens when it is not open.
void CloseHelp();

// The help viewer when it is open (for tests).
QWidget* HelpViewer();

}  // namespace tavex
