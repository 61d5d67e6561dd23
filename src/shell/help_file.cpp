/*
 * Locates the help page and finds which of its named anchors to open. The page is cut into
 * sections at its anchors, each holding the anchor name, the heading and the tag-free text; a
 * window's context is then matched against anchor names, and a keyword against headings and then
 * text. The sections are rebuilt from the page on each lookup, and an empty result means no
 * section matched.
 */
#include "shell/help_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tavex {

std::filesystem::path HelpFilePath(const std::string& program_folder) {
  std::string folder = program_folder;
  // Blanks go before the separator test, so "/opt/tavex/ " does not end up with two slashes.
  while (!folder.empty() && folder.back() == ' ')
    folder.pop_back();
  while (!folder.empty() && folder.front() == ' ')
    folder.erase(folder.begin());
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "Tavex.html";
}

std::string HelpAnchor(const std::string& window_title) {
  std::string anchor;
  for (char c : window_title) {
    // A run of other characters becomes one hyphen, and none is put at the start: " Test -
    // Formula?" gives "test-formula-", whose last hyphen the loop below removes.
    if (std::isalnum(static_cast<unsigned char>(c)))
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!anchor.empty() && anchor.back() != '-')
      anchor += '-';
  }
  while (!anchor.empty() && anchor.back() == '-')
    anchor.pop_back();
  return anchor;
}

namespace {

struct HelpSection {
  std::string anchor;
  std::string heading;  // lower case, without tags
  std::string text;     // lower case, without tags
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The text of a piece of HTML without its tags.
std::string WithoutTags(std::string_view html) {
  std::string text;
  bool in_tag = false;
  for (char c : html) {
    // The "<" test comes before the append and the ">" test after it, so both brackets are dropped
    // with the tag.
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') in_tag = false;
  }
  return text;
}

// The page's sections: each from an anchor (<a name="...">heading</a>) to
// the next.
std::vector<HelpSection> Sections(std::string_view page) {
  constexpr std::string_view kAnchor = "<a name=\"";
  std::vector<HelpSection> sections;
  // Lowering works byte by byte and keeps the length, so positions found in `lower` are valid in
  // `page` as well.
  const std::string lower = Lower(page);
  size_t at = lower.find(kAnchor);
  while (at != std::string::npos) {
    const size_t name = at + kAnchor.size();
    const size_t quote = lower.find('"', name);
    if (quote == std::string::npos) break;
    // For the last section this is npos, and the substr calls then run to the end of the page.
    const size_t next = lower.find(kAnchor, quote);
    const size_t heading_end = std::min(lower.find("</a>", quote), next);
    const size_t heading_start = std::min(lower.find('>', quote) + 1, heading_end);
    const std::string_view body = std::string_view(lower).substr(quote, next - quote);
    // The anchor is taken from `page`, not `lower`, because it is returned as a link target and
    // must keep the page's own spelling.
    sections.push_back(
        {std::string(page.substr(name, quote - name)),
         WithoutTags(std::string_view(lower).substr(heading_start, heading_end - heading_start)),
         WithoutTags(body)});
    at = next;
  }
  return sections;
}

}  // namespace

std::string HelpContextAnchor(std::string_view page, std::string_view context) {
  const std::string anchor = HelpAnchor(std::string(context));
  for (const HelpSection& section : Sections(page))
    if (!anchor.empty() && section.anchor == anchor) return anchor;
  return "";
}

std::string HelpKeyAnchor(std::string_view page, std::string_view key) {
  const std::string lower = Lower(key);
  if (lower.empty()) return "";
  const std::vector<HelpSection> sections = Sections(page);
  // Headings of all sections are tried before any text, so a later section about the keyword wins
  // over an earlier one that only mentions it.
  for (const HelpSection& section : sections)
    if (section.heading.find(lower) != std::string::npos) return section.anchor;
  for (const HelpSection& section : sections)
    if (section.text.find(lower) != std::string::npos) return section.anchor;
  return "";
}

}  // namespace tavex
