#pragma once

#include <cstddef>
#include <string>

namespace tavex::testing {

// How often a snippet occurs in a text (overlapping occurrences count).
inline size_t Occurrences(const std::string& text, const std::string& snippet) {
  size_t count = 0;
  for (size_t at = text.find(snippet); at != std::string::npos; at = text.find(snippet, at + 1))
    ++count;
  return count;
}

}  // namespace tavex::testing
