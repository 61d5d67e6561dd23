#include "shell/help_file.h"

#include <cctype>

namespace tavex {

std::filesystem::path HelpFilePath(const std::string& program_folder) {
  std::string folder = program_folder;
  while (!folder.empty() && folder.back() == ' ')
    folder.pop_back();
  while (!folder.empty() && folder.front() == ' ')
    folder.erase(folder.begin());
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "Tavex.html";
}

std::string HelpAnchor(const std::string& window_title) {
  std::string anchor;
  for (char c : window_title) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!anchor.empty() && anchor.back() != '-')
      anchor += '-';
  }
  while (!anchor.empty() && anchor.back() == '-')
    anchor.pop_back();
  return anchor;
}

}  // namespace tavex
