#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formulas/test_controls.h"

namespace tavex {

// What a template's list positions refer to in the Test Formula window.
struct TemplateLists {
  int week_count = 0;              // items of the two week lists
  int16_t newest_first_week = 0;   // YearFirstWeek(0): first week of the newest season
  std::vector<std::string> teams;  // the team boxes' items, in list order
};

inline constexpr int kTemplateFields = 46;

// The template line of the controls: 46 fields joined by "," and CR LF.
// Texts are written as typed, with the locale's decimal separator written as
// a period; check boxes as 0 or 1; lists as positions (-1: none, a team box
// showing "None" too); the ranking as "True"/"False" for "Unit Win", then
// "Win %". Returns an empty text with `error` naming the box when a text
// would not load back as typed: it holds a "," (other than the decimal
// comma), a line break, or under a decimal comma a "."; or the first box
// starts, the last ends, with a blank, which the load trims off the line.
std::string TemplateLine(const TestControls& controls, const TemplateLists& lists,
                         char decimal_separator, std::string& error);

// Reads a template line (blanks around it are ignored) into `controls`. The
// whole line is checked first: 46 fields, check boxes 0 or 1, list positions
// the lists hold (-1: none), "True"/"False" or a number for the ranking.
// The week lists follow the load rule: a start at or past the last week
// becomes the newest season's first week, an end at or past it the last week.
// Returns an error text naming the field and leaves `controls` unchanged when
// the line does not pass. A window applies the result in field order, so each
// control's own change handling runs.
std::string ParseTemplateLine(const std::string& line, const TemplateLists& lists,
                              char decimal_separator, TestControls& controls);

// The file a chosen template name is saved to: unchanged when its last three
// characters are "ftp" in any case, else with ".ftp" appended.
std::string TemplateFileName(const std::string& chosen);

// Writes the template file (replacing it whole). Returns an error text, empty
// on success; nothing is written when the line is refused. A file written
// whose folder could not be flushed to disk is saved: the text then says so.
// Error texts show a character that does not show by its code (VisibleText).
std::string WriteTemplateFile(const std::filesystem::path& path, const TestControls& controls,
                              const TemplateLists& lists, char decimal_separator);

// Reads the first line of a template file into `controls`. Returns an error
// text naming the file by VisibleText (unreadable, or a line that does not
// pass), with `controls` unchanged.
std::string ReadTemplateFile(const std::filesystem::path& path, const TemplateLists& lists,
                             char decimal_separator, TestControls& controls);

}  // namespace tavex
