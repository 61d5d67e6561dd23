#include "platform/typed_text.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace tavex {

std::string ShortTyped(std::string_view text, size_t max_chars) {
  // The first line only.
  const size_t line_end = std::min(text.find_first_of("\r\n"), text.size());
  const std::string_view line = text.substr(0, line_end);
  const bool more_lines = text.find_first_not_of("\r\n", line_end) != std::string_view::npos;
  // At most max_chars characters.
  size_t pos = 0;
  size_t chars = 0;
  while (pos < line.size() && chars < max_chars) {
    rt::NextUtf8(line, pos);
    ++chars;
  }
  std::string shown(line.substr(0, pos));
  if (pos < line.size() || more_lines) shown += "\u2026";
  return shown;
}

std::string QuoteTyped(std::string_view text, size_t max_chars) {
  std::string quoted(1, '"');
  quoted.append(ShortTyped(text, max_chars)).push_back('"');
  return quoted;
}

std::string CountOf(long long count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

}  // namespace tavex
