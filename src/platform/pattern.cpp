/*
 * Matches a text against a wildcard pattern by walking both with one index each. A pass of the
 * loop uses up one character of the text and one pattern element, and only "*" branches, by
 * recursing on the rest of the pattern. A match needs both to end together.
 */
#include "platform/pattern.h"

namespace tavex::rt {

namespace {

// Matches one character against the bracket list starting after "[";
// sets `end` to the position after "]". Returns false for a list without "]".
bool MatchList(unsigned char c, std::string_view pattern, size_t start, size_t& end,
               bool& matched) {
  size_t i = start;
  bool negate = false;
  if (i < pattern.size() && pattern[i] == '!') {
    negate = true;
    ++i;
  }
  bool found = false;
  bool first = true;
  // A "]" straight after "[" or "[!" is a member, not the end: "[]a]" matches "]" or "a".
  while (i < pattern.size() && (pattern[i] != ']' || first)) {
    first = false;
    const unsigned char low = pattern[i];
    // A "-" with no upper bound is a plain character, as in "[a-]"; a reversed range such as
    // "[z-a]" matches nothing.
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      const unsigned char high = pattern[i + 2];
      if (c >= low && c <= high) found = true;
      i += 3;
    } else {
      if (c == low) found = true;
      ++i;
    }
  }
  if (i >= pattern.size()) return false;
  end = i + 1;
  matched = found != negate;
  return true;
}

bool Match(std::string_view text, size_t t, std::string_view pattern, size_t p) {
  while (p < pattern.size()) {
    const char pc = pattern[p];
    if (pc == '*') {
      while (p < pattern.size() && pattern[p] == '*')
        ++p;
      if (p == pattern.size()) return true;
      // k also takes text.size(), so the star can stand for nothing. With "*#" on "a1", k = 0
      // fails at "a" and k = 1 succeeds.
      for (size_t k = t; k <= text.size(); ++k)
        if (Match(text, k, pattern, p)) return true;
      return false;
    }
    if (t >= text.size()) return false;
    const unsigned char c = text[t];
    if (pc == '?') {
      ++p;
    } else if (pc == '#') {
      if (c < '0' || c > '9') return false;
      ++p;
    } else if (pc == '[') {
      size_t end = 0;
      bool matched = false;
      if (!MatchList(c, pattern, p + 1, end, matched)) {
        // An unclosed bracket matches itself.
        if (c != '[') return false;
        ++p;
      } else {
        if (!matched) return false;
        p = end;
      }
    } else {
      if (static_cast<unsigned char>(pc) != c) return false;
      ++p;
    }
    ++t;
  }
  return t == text.size();
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
  return Match(text, 0, pattern, 0);
}

}  // namespace tavex::rt
