#pragma once

#include <filesystem>
#include <string>

namespace tavex {

// The program's help page in the program folder: "Tavex.html" (the folder's
// trailing separator is not doubled).
std::filesystem::path HelpFilePath(const std::string& program_folder);

// The help page's anchor for a window title ("Standings" -> "standings").
std::string HelpAnchor(const std::string& window_title);

}  // namespace tavex
