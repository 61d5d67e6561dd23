#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavex {

// Reads a whole file as bytes; no value when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces a file's contents so that a crash leaves either the old or the new
// file whole: writes a temporary file in the same folder, flushes it to disk
// and renames it over the file. Returns an error text, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tavex
