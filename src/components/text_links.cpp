/*
 * Scans a text once from left to right for addresses. Wherever a word can begin, it tries the
 * known prefixes, runs a match to its end, trims closing punctuation and resumes behind the link,
 * so links come out in ascending order without overlap. A counter handed through the helpers adds
 * up the characters looked at.
 */
#include "components/text_links.h"

namespace tavex {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text's side is lowered, so `prefix` must be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix, size_t& examined) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    ++examined;
    if (Lower(text[k]) != prefix[k]) return false;
  }
  return true;
}

// Bytes from 0x80 up count too, so a prefix right after an accented UTF-8 letter starts no link.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool EndsAddress(char c) {
  return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == '"';
}

bool IsClosingPunctuation(char c) {
  return std::string_view(".,;:!?')]}").find(c) != std::string_view::npos;
}

}  // namespace

std::vector<TextLink> FindTextLinks(std::string_view text) {
  size_t examined = 0;
  return FindTextLinks(text, examined);
}

std::vector<TextLink> FindTextLinks(std::string_view text, size_t& examined) {
  constexpr std::string_view kPrefixes[] = {"http://", "https://", "ftp://", "mailto:", "www."};
  std::vector<TextLink> links;
  for (size_t i = 0; i < text.size(); ++i) {
    ++examined;
    if (i > 0 && IsWordCharacter(text[i - 1])) continue;
    for (std::string_view prefix : kPrefixes) {
      if (!StartsWithNoCase(text.substr(i), prefix, examined)) continue;
      // The address runs to its end and gives back its closing punctuation;
      // its characters are read once more as its target, and the search
      // goes on after it.
      const size_t from = i + prefix.size();
      size_t end = from;
      while (end < text.size() && !EndsAddress(text[end]))
        ++end;
      const size_t scanned = end - from;
      while (end > from && IsClosingPunctuation(text[end - 1]))
        --end;
      examined += scanned + (from + scanned - end);
      if (end == from) break;
      examined += end - i;
      std::string target(text.substr(i, end - i));
      if (prefix == "www.") target = "http://" + target;
      links.push_back({i, end - i, std::move(target)});
      i = end - 1;
      break;
    }
  }
  return links;
}

}  // namespace tavex
