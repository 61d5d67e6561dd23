#pragma once

#include <string>

namespace tavex {

// Whether a file (not a folder) exists; false for an empty name and for names
// with "*" or "?", without touching the file system.
bool FileExists(const std::string& name);

}  // namespace tavex
