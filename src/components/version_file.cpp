/*
 * Turns the text of a published version file into four values and judges the published version
 * against the running one. ParseVersionFile cuts the values out by key, and its Version can then
 * go to JudgeVersion as `published`. Nothing here fails loudly: a missing key becomes an empty
 * value, and an empty version becomes NoConnection.
 */
#include "components/version_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/pattern.h"

namespace tavex {

namespace {

constexpr std::string_view kEndMark = "--end--";

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return std::string(text);
}

std::string LineValue(std::string_view text, std::string_view key) {
  const size_t at = text.find(key);
  if (at == std::string_view::npos) return "";
  const size_t start = at + key.size();
  const size_t end = text.find('\n', start);
  return Trimmed(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string BlockValue(std::string_view text, std::string_view key) {
  const size_t at = text.find(key);
  if (at == std::string_view::npos) return "";
  // Skips the one character after the key. The limit keeps `start` inside the text when the key is
  // its last word, as substr throws for a start past the end.
  const size_t start = std::min(at + key.size() + 1, text.size());
  const size_t end = text.find(kEndMark, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

// The numbers of a dotted version; a part that does not start with a digit
// counts 0. `any_digit` tells whether some part starts with one.
std::vector<long> VersionNumbers(std::string_view version, bool& any_digit) {
  std::vector<long> numbers;
  any_digit = false;
  size_t start = 0;
  // The `<=` lets an empty last part count as well: "2." gives 2, 0 and an empty text gives a
  // single 0.
  while (start <= version.size()) {
    size_t dot = version.find('.', start);
    if (dot == std::string_view::npos) dot = version.size();
    long value = 0;
    for (size_t k = start; k < dot && std::isdigit(static_cast<unsigned char>(version[k])); ++k) {
      value = std::min(value * 10 + (version[k] - '0'), 1000000000L);
      any_digit = true;
    }
    numbers.push_back(value);
    start = dot + 1;
  }
  return numbers;
}

}  // namespace

VersionFile ParseVersionFile(std::string_view text) {
  VersionFile file;
  file.Version = LineValue(text, "Version =");
  file.DownloadURL = LineValue(text, "DownloadURL =");
  file.CustomData = BlockValue(text, "CustomData =");
  file.OtherData = BlockValue(text, "OtherData =");
  return file;
}

UpdateOutcome JudgeVersion(std::string_view published, std::string_view current) {
  if (published.empty()) return UpdateOutcome::NoConnection;
  // The pattern is tried before the numbers, which would read the wildcard as 0: against "2.0.*",
  // "2.0.7" stops here as current, while "2.1" goes on and wins at its second number, 1 against 0.
  if (rt::Like(published, current)) return UpdateOutcome::UpToDate;
  bool published_readable = false;
  bool current_readable = false;
  const std::vector<long> mine = VersionNumbers(current, current_readable);
  const std::vector<long> theirs = VersionNumbers(published, published_readable);
  if (!published_readable) return UpdateOutcome::UpToDate;
  for (size_t k = 0; k < std::max(mine.size(), theirs.size()); ++k) {
    const long a = k < theirs.size() ? theirs[k] : 0;
    const long b = k < mine.size() ? mine[k] : 0;
    if (a != b) return a > b ? UpdateOutcome::UpdateAvailable : UpdateOutcome::UpToDate;
  }
  return UpdateOutcome::UpToDate;
}

}  // namespace tavex
