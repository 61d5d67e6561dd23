#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tavex::testing {

// The consensus picks of formula F for the fifteen games of Wk 17 of 2001,
// sides and totals, by game slot.
inline const std::vector<std::string> kSidesPicks = {"Car", "   ", "Det", "   ", "Den",
                                                     "   ", "   ", "   ", "Oak", "Pit",
                                                     "   ", "   ", "Phi", "   ", "Min"};
inline const std::vector<std::string> kTotalsPicks = {"OVR", "UND", "OVR", "OVR", "UND",
                                                      "OVR", "UND", "OVR", "UND", "   ",
                                                      "OVR", "OVR", "OVR", "UND", "OVR"};

// The tables of a page written by the HTML report writer: per table its
// rows, per row its cells' texts ("&nbsp;" read as a blank, other
// references left as written).
using HtmlRow = std::vector<std::string>;
using HtmlTable = std::vector<HtmlRow>;

inline std::vector<HtmlTable> ReportTables(const std::string& page) {
  std::vector<HtmlTable> tables;
  std::istringstream in(page);
  std::string line;
  bool in_cell = false;
  std::string* cell = nullptr;
  auto strip = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s.compare(i, 6, "&nbsp;") == 0) {
        out += ' ';
        i += 5;
      } else if (!(s[i] == '\r' && i + 1 == s.size())) {
        out += s[i];
      }
    }
    return out;
  };
  while (std::getline(in, line)) {
    line = strip(line);
    if (line.rfind("<TABLE", 0) == 0) {
      tables.emplace_back();
    } else if (line == "<TR>") {
      if (!tables.empty()) tables.back().emplace_back();
    } else if (line.rfind("<TD", 0) == 0) {
      if (tables.empty()) continue;
      if (tables.back().empty()) tables.back().emplace_back();
      tables.back().back().emplace_back();
      cell = &tables.back().back().back();
      in_cell = true;
    } else if (line == "</TD>") {
      in_cell = false;
    } else if (in_cell && line.rfind("<FONT", 0) != 0 && line != "</FONT>" && line != "<B>" &&
               line != "</B>" && line != "" && cell != nullptr) {
      *cell += line;
    }
  }
  return tables;
}

inline std::vector<HtmlTable> ReportTablesOf(const std::filesystem::path& file) {
  return ReportTables(ReadFileBytes(file).value_or(""));
}

// The lines of a text report, without their CR LF.
inline std::vector<std::string> ReportLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  const std::string text = ReadFileBytes(file).value_or("");
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace tavex::testing
