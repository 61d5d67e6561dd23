#pragma once

#include <filesystem>
#include <string>

namespace tavex {

// Reads a key of a profile file ("[Section]" lines and "key=value" lines, as
// Windows writes them). Section and key names compare without regard to case;
// blanks around names and values are trimmed; a value in double quotes loses
// them. Returns `fallback` when the file, section or key is missing.
std::string GetProfileString(const std::filesystem::path& file, const std::string& section,
                             const std::string& key, const std::string& fallback);

// Writes "key=value" into a section of a profile file, replacing the key's line
// or adding it at the end of the section (the section at the end of the file
// when missing). Lines end with CR LF. Returns false when the file cannot be written.
bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace tavex
