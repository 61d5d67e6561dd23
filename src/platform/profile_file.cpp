/*
 * Reads or sets one key of an INI-style file, going back to the disk on each call and keeping
 * nothing in between. Both operations split the file into lines and walk them, tracking whether
 * the current section is the wanted one. A write edits that list of lines and replaces the whole
 * file, so unrelated lines keep their text while their line ends become CR LF.
 */
#include "platform/profile_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/file_io.h"

namespace tavex {

namespace {

// For an all-blank text the two searches cross (begin at the end, end at the start), which the
// final test turns into an empty string.
std::string Trim(const std::string& s) {
  const auto not_blank = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; };
  auto begin = std::find_if(s.begin(), s.end(), not_blank);
  auto end = std::find_if(s.rbegin(), s.rend(), not_blank).base();
  return begin < end ? std::string(begin, end) : std::string();
}

// The sizes must be compared first, because std::equal reads b for the length of a. The casts keep
// negative chars out of tolower, where they are undefined.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Empty lines in the middle are kept so that a rewrite preserves them; a final line feed adds no
// extra line.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The section a line opens, or no name when it opens none.
bool SectionName(const std::string& line, std::string& name) {
  // Text after "]" is ignored, so "[Main] x" opens "Main".
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// Splits at the first "=", so "a=b=c" gives key "a" and value "b=c".
bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

std::string GetProfileString(const std::filesystem::path& file, const std::string& section,
                             const std::string& key, const std::string& fallback) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return fallback;
  bool in_section = false;
  for (const std::string& line : SplitLines(*bytes)) {
    std::string name;
    if (SectionName(line, name)) {
      // Set again at each header, so a section that appears twice is searched in both places.
      in_section = SameName(name, section);
      continue;
    }
    std::string k, v;
    if (in_section && KeyOf(line, k, v) && SameName(k, key)) {
      // Runs after the trimming, so blanks inside the quotes survive. The size test keeps a lone
      // quote from counting as a pair.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return fallback;
}

bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value) {
  std::vector<std::string> lines = SplitLines(ReadFileBytes(file).value_or(""));
  const std::string entry = key + "=" + value;
  int section_line = -1;
  // Follows the last non-blank line, so that a new entry lands before the blank lines that
  // separate sections. With "[A]", "x=1", "", "[B]" it ends at 1 and the entry is inserted at
  // index 2.
  int last_in_section = -1;
  bool replaced = false;
  bool in_section = false;
  for (size_t i = 0; i < lines.size() && !replaced; ++i) {
    std::string name;
    if (SectionName(lines[i], name)) {
      // The wanted section ends here; going on could replace a key of the same name in another
      // section.
      if (in_section) break;
      in_section = SameName(name, section);
      if (in_section) section_line = last_in_section = static_cast<int>(i);
      continue;
    }
    if (!in_section) continue;
    std::string k, v;
    if (KeyOf(lines[i], k, v) && SameName(k, key)) {
      lines[i] = entry;
      replaced = true;
    } else if (!Trim(lines[i]).empty()) {
      last_in_section = static_cast<int>(i);
    }
  }
  if (!replaced) {
    if (section_line < 0) {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    } else {
      lines.insert(lines.begin() + last_in_section + 1, entry);
    }
  }
  std::string bytes;
  for (const std::string& line : lines)
    bytes += line + "\r\n";
  return WriteFileAtomically(file, bytes).empty();
}

}  // namespace tavex
