#pragma once

#include <filesystem>
#include <string>

#include "platform/file_io.h"

namespace tavex::testing {

// Whether a text appears in any file under a folder, its subfolders included.
inline bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() &&
        ReadFileBytes(entry.path()).value_or("").find(text) != std::string::npos)
      return true;
  return false;
}

}  // namespace tavex::testing
