#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tavex::testing {

// The names of the entries of a folder, temporary files included.
inline std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tavex::testing
