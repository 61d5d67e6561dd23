#include "platform/document_command.h"

namespace tavex {

DocumentCommand ParseDocumentCommand(std::string& command, const std::string& folder,
                                     const std::string& current_folder) {
  DocumentCommand result;
  std::string rest;
  // 1. The file part: quoted text, or up to the first blank.
  if (!command.empty() && command[0] == '"' && command.find('"', 1) != std::string::npos) {
    const size_t close = command.find('"', 1);
    result.file = command.substr(1, close - 1);
    rest = command.substr(close + 1);
    command = result.file + rest;
  } else {
    const size_t blank = command.find(' ');
    result.file = blank == std::string::npos ? command : command.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : command.substr(blank);
  }
  const size_t first = rest.find_first_not_of(' ');
  result.parameters = first == std::string::npos ? std::string() : rest.substr(first);

  // 2. The folder: given, the file part's own, or the current one.
  if (!folder.empty()) {
    result.folder = folder;
  } else {
    const size_t slash = result.file.find_last_of("\\/");
    if (slash == std::string::npos)
      result.folder = current_folder;
    else if (slash == 0 || result.file[slash - 1] == ':')
      result.folder = result.file.substr(0, slash + 1);
    else
      result.folder = result.file.substr(0, slash);
  }
  return result;
}

std::string OpenDocumentFailureText(const std::string& command) {
  return "Error starting program associated with " + command +
         "\r\nThis can be set by using the menu item 'View/Folder Options/File Types' from the "
         "'My Computer' Icon.";
}

}  // namespace tavex
