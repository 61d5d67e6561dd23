/*
 * Tells whether a name leads to something other than a folder, links followed; a failed status
 * query counts as absent.
 */
#include "platform/files.h"

#include <filesystem>

namespace tavex {

bool FileExists(const std::string& name) {
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(name, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return !std::filesystem::is_directory(status);
}

}  // namespace tavex
