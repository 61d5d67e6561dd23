/*
 * Prepares outside text for messages. The three quoting functions go through Shortened, which cuts
 * by characters first and only then calls VisibleText, so a hidden character counts as one against
 * the limit and its code, such as <U+202E>, is never cut in half. Nothing is kept between calls.
 */
#include "platform/typed_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_encoding.h"

namespace tavex {

namespace {

// The text, or its first line, cut to max_chars characters and made visible.
std::string Shortened(std::string_view text, size_t max_chars, bool first_line) {
  std::string_view line = text;
  bool more_lines = false;
  if (first_line) {
    const size_t line_end = std::min(text.find_first_of("\r\n"), text.size());
    line = text.substr(0, line_end);
    // Line ends alone do not count as text left out: "abc\r\n" is shown as abc without an
    // ellipsis, while "abc\r\nx" gets one.
    more_lines = text.find_first_not_of("\r\n", line_end) != std::string_view::npos;
  }
  size_t pos = 0;
  size_t chars = 0;
  while (pos < line.size() && chars < max_chars) {
    rt::NextUtf8(line, pos);
    ++chars;
  }
  std::string shown = VisibleText(line.substr(0, pos));
  if (pos < line.size() || more_lines) shown += "\u2026";
  return shown;
}

std::string Quoted(std::string shown) {
  shown.insert(shown.begin(), '"');
  shown.push_back('"');
  return shown;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t c = rt::NextUtf8(text, pos);
    if (!rt::IsHiddenCharacter(c)) {
      shown.append(text.substr(start, pos - start));
      continue;
    }
    // The longest code, eight hex digits, takes 13 bytes with its ending null, so it fits.
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
    shown += code;
  }
  return shown;
}

std::string ShortTyped(std::string_view text, size_t max_chars) {
  return Shortened(text, max_chars, true);
}

std::string QuoteTyped(std::string_view text, size_t max_chars) {
  return Quoted(Shortened(text, max_chars, true));
}

std::string QuoteWhole(std::string_view text, size_t max_chars) {
  return Quoted(Shortened(text, max_chars, false));
}

std::string CountOf(long long count, std::string_view singular, std::string_view plural) {
  // Exactly 1 takes the singular; 0 and negative counts take the plural.
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

}  // namespace tavex
