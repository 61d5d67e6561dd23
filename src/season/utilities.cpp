#include "season/utilities.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tavex {

int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int16_t ComboAddUnique(std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (CompareNoCase(list[i], text) == 0) return static_cast<int16_t>(i);
  list.push_back(text);
  return static_cast<int16_t>(list.size() - 1);
}

void SortIndex(const std::vector<float>& values, std::vector<int32_t>& index,
               std::optional<int> count, bool descending, int lb) {
  if (values.empty() || index.empty()) return;
  const int upper = count.value_or(static_cast<int>(values.size()) - 1);
  // 1. A fresh index array counts up from lb.
  if (index[lb] == 0 && index.back() == 0)
    for (size_t j = lb; j < index.size(); ++j)
      index[j] = static_cast<int32_t>(j);
  // 2. Bubble passes, each ending at the previous pass's last exchange.
  int limit = upper;
  while (true) {
    int last_exchange = -1;
    for (int j = lb; j < limit; ++j) {
      const float a = values[index[j]];
      const float b = values[index[j + 1]];
      if ((a > b) != descending) {
        std::swap(index[j], index[j + 1]);
        last_exchange = j;
      }
    }
    if (last_exchange < 0 || last_exchange == lb) break;
    limit = last_exchange;
  }
}

bool FileExists(const std::string& name) {
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(name, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return !std::filesystem::is_directory(status);
}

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
