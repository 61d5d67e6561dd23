#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavex {

// The program's help page in the program folder: "Tavex.html" (the folder's
// trailing separator is not doubled).
std::filesystem::path HelpFilePath(const std::string& program_folder);

// The help page's anchor for a window title ("Standings" -> "standings").
std::string HelpAnchor(const std::string& window_title);

// The anchor of the help page's section that a help context names: the
// context as HelpAnchor makes it ("Test Formula" -> "test-formula") when the
// page has that anchor; empty (the start of the page) when it has not.
std::string HelpContextAnchor(std::string_view page, std::string_view context);

// The anchor of the first section of the help page whose heading holds the
// keyword, else of the first whose text holds it (any case, tags left out);
// empty (the start of the page) when none does or the keyword is empty.
std::string HelpKeyAnchor(std::string_view page, std::string_view key);

}  // namespace tavex
