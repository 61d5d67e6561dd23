#include "components/text_links.h"

namespace tavex {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k)
    if (Lower(text[k]) != prefix[k]) return false;
  return true;
}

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
  constexpr std::string_view kPrefixes[] = {"http://", "https://", "ftp://", "mailto:", "www."};
  std::vector<TextLink> links;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && IsWordCharacter(text[i - 1])) continue;
    for (std::string_view prefix : kPrefixes) {
      if (!StartsWithNoCase(text.substr(i), prefix)) continue;
      size_t end = i + prefix.size();
      while (end < text.size() && !EndsAddress(text[end]))
        ++end;
      while (end > i + prefix.size() && IsClosingPunctuation(text[end - 1]))
        --end;
      if (end == i + prefix.size()) break;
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
