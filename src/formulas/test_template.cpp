/*
 * Saves the settings of a formula test as one comma-separated line and loads them back. FieldsOf
 * defines the format once, tying each position to a member of a TestControls through a pointer;
 * TemplateLine and ParseTemplateLine walk the same list, so writing and reading agree on order and
 * kind. Both work on a copy of the controls, and the parser hands its copy back only after every
 * field has passed. WriteTemplateFile and ReadTemplateFile wrap these two with the file access and
 * the error wording.
 */
#include "formulas/test_template.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

// The kind decides how a field is written and which values are accepted on loading. StartWeek and
// EndWeek differ only in the position that replaces one at or past the last week.
enum class Kind { Text, Check, LimitList, TeamList, Truth, StartWeek, EndWeek };

// One field of the line: its kind, the caption that names it in messages and
// where it lives in the controls.
struct Field {
  // The kind also decides which one pointer is set: text for Text and TeamList, truth for Truth,
  // number for the others. The pointer is used without a null check, so a new entry must pair the
  // two correctly.
  Kind kind;
  const char* caption;
  std::string* text = nullptr;
  int* number = nullptr;
  bool* truth = nullptr;
};

// The 46 fields over a set of controls, in line order. Field 41 ("Unit Win")
// is the negation of field 42 and has no storage of its own.
std::vector<Field> FieldsOf(TestControls& c, bool& unit_win) {
  // The fields point into c and unit_win, so both must outlive the returned list. The order of the
  // entries is the file format: moving, adding or removing one changes how existing templates are
  // read, and the count must stay equal to kTemplateFields.
  std::vector<Field> f;
  auto text = [&](const char* caption, std::string& s) { f.push_back({Kind::Text, caption, &s}); };
  auto number = [&](Kind kind, const char* caption, int& n) {
    f.push_back({kind, caption, nullptr, &n});
  };
  text("Rolling Average", c.txtrola[0]);
  text("Rolling Average (to)", c.txtrola[1]);
  static constexpr const char* kRows[] = {
      "Min. Point Diff.", "Max. Point Diff.", "Home Field Adv.", "% Offense",        "% Defense",
      "% Rushing",        "% Passing",        "Turnover Value",  "Pred. Score Mult."};
  static constexpr const char* kRowsTo[] = {
      "Min. Point Diff. (to)", "Max. Point Diff. (to)", "Home Field Adv. (to)",
      "% Offense (to)",        "% Defense (to)",        "% Rushing (to)",
      "% Passing (to)",        "Turnover Value (to)",   "Pred. Score Mult. (to)"};
  // All low ends come before all high ends, so the two ends of a row lie nine fields apart: row 1
  // is the third and the twelfth field of the line.
  for (int row = 1; row <= 9; ++row)
    text(kRows[row - 1], c.Text1[row]);
  for (int row = 1; row <= 9; ++row)
    text(kRowsTo[row - 1], c.Text2[row]);
  number(Kind::Check, "Use Power Ratings", c.chkUsePowerRatings);
  number(Kind::Check, "Don't Use Line", c.chkDonTUseLine);
  number(Kind::Check, "Separate Home/Away", c.chkSeparateHomeAway);
  number(Kind::Check, "Discard High/Low", c.chkDiscardHighLow);
  number(Kind::Check, "Home", c.chkHome);
  number(Kind::Check, "Away", c.chkAway);
  number(Kind::Check, "Favorites", c.chkFav);
  number(Kind::Check, "Underdog", c.chkDog);
  number(Kind::Check, "Show Weekly Breakdown", c.chkFast);
  number(Kind::Check, "Quick Mode", c.chkLinear);
  number(Kind::Check, "Limit Tested Weeks", c.chkLimitWeek);
  number(Kind::LimitList, "Only Test From", c.cboLimitStart);
  number(Kind::LimitList, "thru", c.cboLimitEnd);
  number(Kind::Check, "Single Game", c.chkSingle);
  f.push_back({Kind::TeamList, "Home Team", &c.Combo1});
  f.push_back({Kind::TeamList, "Away Team", &c.Combo2});
  number(Kind::Check, "Save formulas to disk", c.ChkSaveFormulas);
  text("A Unit Win Between", c.txtUnitLower);
  text("A Unit Win Between (and)", c.txtUnitUpper);
  text("A Winning % between", c.txtPercentLower);
  text("A Winning % between (and)", c.txtPercentUpper);
  // Position 41 counts from 0; error messages count from 1 and call this one field 42.
  f.push_back({Kind::Truth, "Unit Win", nullptr, nullptr, &unit_win});
  f.push_back({Kind::Truth, "Win %", nullptr, nullptr, &c.SortByW});
  number(Kind::StartWeek, "Run from", c.CboStartWeek);
  number(Kind::EndWeek, "to", c.CboEndWeek);
  text("Minimum number of games played", c.txtMin);
  return f;
}

// A text between double quotes, whole, what does not show shown by its code.
std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted.append(VisibleText(text)).push_back('"');
  return quoted;
}

// A whole number field: digits with an optional sign, no value otherwise.
std::optional<int> WholeNumber(const std::string& field) {
  if (!rt::IsNumeric(field)) return std::nullopt;
  try {
    // A fraction that passes IsNumeric is rounded half to even, 2.5 to 2 and 3.5 to 4, rather than
    // refused. The 16-bit range is checked before the cast, and a RunTimeError becomes "no value",
    // so the caller can name the field in its message.
    const double value = rt::RoundHalfEven(rt::Val(field));
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

std::optional<bool> TruthValue(const std::string& field) {
  std::string lower = field;
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (!rt::IsNumeric(field)) return std::nullopt;
  try {
    // Any number other than zero counts as true, so "-1" and "1" both read as True.
    return rt::Val(field) != 0;
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

std::string Trim(const std::string& text) {
  // Only blanks are trimmed; a tab stays. A text of blanks alone gives an empty one.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string TemplateLine(const TestControls& controls, const TemplateLists& lists,
                         char decimal_separator, std::string& error) {
  // FieldsOf needs controls it can point into for writing, so the const argument is copied.
  TestControls c = controls;
  bool unit_win = !c.SortByW;
  std::string line;
  error.clear();
  const std::vector<Field> fields = FieldsOf(c, unit_win);
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    std::string value;
    switch (field.kind) {
      case Kind::Text: {
        value = *field.text;
        // What the line could not give back as typed: a field separator, a
        // line end, a period where the file's period stands for the decimal
        // comma, a blank the load trims off the line's ends.
        const char* cannot_keep = nullptr;
        // With a comma as decimal separator "1,5" passes, because it is written as "1.5" below;
        // with a period as separator the same text is refused, since its comma would split the
        // field in two.
        if (value.find(',') != std::string::npos && decimal_separator != ',')
          cannot_keep = "holds a \",\"";
        else if (decimal_separator != '.' && value.find('.') != std::string::npos)
          cannot_keep = "holds a \".\"";
        else if (value.find_first_of("\r\n") != std::string::npos)
          cannot_keep = "holds a line break";
        else if (i == 0 && !value.empty() && value.front() == ' ')
          cannot_keep = "starts with a blank";
        else if (i + 1 == fields.size() && !value.empty() && value.back() == ' ')
          cannot_keep = "ends with a blank";
        if (cannot_keep) {
          error = "The box " + Quoted(field.caption) + " " + cannot_keep + " (" +
                  Quoted(*field.text) +
                  "), which a template cannot keep. Remove it and save again.";
          return "";
        }
        // This runs after the checks above, so the periods now in the text all stand for decimal
        // commas, and no comma is left to be taken for a field separator.
        if (decimal_separator != '.')
          std::replace(value.begin(), value.end(), decimal_separator, '.');
        break;
      }
      case Kind::TeamList: {
        const auto found = std::find(lists.teams.begin(), lists.teams.end(), *field.text);
        // The file holds the team's position, not its name, so a template refers to the list as it
        // is ordered when loaded. With duplicate names the first position is written.
        value = std::to_string(found == lists.teams.end() ? -1 : found - lists.teams.begin());
        break;
      }
      case Kind::Truth:
        value = *field.truth ? "True" : "False";
        break;
      default:
        // Numbers are written without a check; a value outside what ParseTemplateLine accepts
        // would be saved and then refused on loading.
        value = std::to_string(*field.number);
    }
    if (i > 0) line += ",";
    line += value;
  }
  return line + "\r\n";
}

std::string ParseTemplateLine(const std::string& line, const TemplateLists& lists,
                              char decimal_separator, TestControls& controls) {
  // 1. Split the trimmed line at every ",".
  std::vector<std::string> parts;
  const std::string trimmed = Trim(line);
  size_t start = 0;
  // Empty fields keep their place: "a,,b" gives three parts, and an empty line gives one. For the
  // last part comma is npos, and substr cuts the oversized length at the end of the text.
  for (;;) {
    const size_t comma = trimmed.find(',', start);
    parts.push_back(trimmed.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The count is checked first because the loop below indexes parts by field position.
  if (parts.size() != kTemplateFields)
    return "The line holds " + std::to_string(parts.size()) +
           (parts.size() == 1 ? " field" : " fields") + "; a test template holds " +
           std::to_string(kTemplateFields) + ".";

  // 2. Check and convert every field into a copy of the controls.
  TestControls c = controls;
  bool unit_win = !c.SortByW;
  // With 40 weeks the last position is 39: a start of 39 becomes newest_first_week, an end of 45
  // becomes 39, and 38 stays for either. With no weeks it is -1, so every accepted start or end is
  // replaced.
  const int last_week = lists.week_count - 1;
  const std::vector<Field> fields = FieldsOf(c, unit_win);
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const std::string& part = parts[i];
    const std::string where =
        "Field " + std::to_string(i + 1) + " (" + Quoted(field.caption) + ") holds " + Quoted(part);
    // Texts are taken without checking that they hold a number; only the separator is turned back,
    // "1.5" into "1,5" under a decimal comma.
    if (field.kind == Kind::Text) {
      std::string text = part;
      if (decimal_separator != '.') std::replace(text.begin(), text.end(), '.', decimal_separator);
      *field.text = text;
      continue;
    }
    if (field.kind == Kind::Truth) {
      // "Unit Win" must be a valid truth value too, although what it says is then dropped with the
      // local variable it is stored in.
      const auto truth = TruthValue(part);
      if (!truth) return where + ", not True or False.";
      *field.truth = *truth;
      continue;
    }
    const auto n = WholeNumber(part);
    if (!n) return where + ", not a whole number.";
    switch (field.kind) {
      case Kind::Check:
        if (*n != 0 && *n != 1) return where + ", not 0 or 1.";
        *field.number = *n;
        break;
      case Kind::LimitList:
        if (*n < -1 || *n > 20) return where + ", a position the list does not hold.";
        *field.number = *n;
        break;
      case Kind::TeamList:
        // The size is cast to int so that -1 is compared as a signed number; unsigned, it would
        // become huge and be refused.
        if (*n < -1 || *n >= static_cast<int>(lists.teams.size()))
          return where + ", a position the list does not hold.";
        *field.text = *n < 0 ? "None" : lists.teams[*n];
        break;
      case Kind::StartWeek:
      case Kind::EndWeek:
        if (*n < -1) return where + ", a position the list does not hold.";
        if (last_week <= *n)
          *field.number = field.kind == Kind::StartWeek ? lists.newest_first_week : last_week;
        else
          *field.number = *n;
        break;
      default:
        break;
    }
  }
  // 3. "Unit Win" is restored before "Win %", so field 42 decides the ranking.
  controls = c;
  return "";
}

std::string TemplateFileName(const std::string& chosen) {
  // The dot is not looked at: "week1" becomes "week1.ftp", while "Week1.FTP" and "myftp" stay as
  // they are. A name shorter than three characters is compared whole, so it gets the ending.
  std::string tail = chosen.size() >= 3 ? chosen.substr(chosen.size() - 3) : chosen;
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return tail == "ftp" ? chosen : chosen + ".ftp";
}

std::string WriteTemplateFile(const std::filesystem::path& path, const TestControls& controls,
                              const TemplateLists& lists, char decimal_separator) {
  std::string error;
  // The line is built before the file is touched, so a refused text leaves an existing template as
  // it was.
  const std::string line = TemplateLine(controls, lists, decimal_separator, error);
  if (!error.empty()) return error;
  bool replaced = false;
  const std::string written = WriteFileAtomically(path, line, &replaced);
  if (written.empty()) return "";
  // Once the file is in place the template is saved, whatever the folder's flush says.
  if (replaced) return "The template is saved, but not yet safe on disk: " + VisibleText(written);
  return "The template was not saved: " + VisibleText(written);
}

std::string ReadTemplateFile(const std::filesystem::path& path, const TemplateLists& lists,
                             char decimal_separator, TestControls& controls) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return "The template " + VisibleText(path.string()) + " could not be read.";
  // Whatever follows the first CR or LF is ignored, and a file without a line end is taken whole.
  // An empty file reaches the parser as an empty line and is refused for its field count.
  const std::string line = bytes->substr(0, bytes->find_first_of("\r\n"));
  const std::string error = ParseTemplateLine(line, lists, decimal_separator, controls);
  if (!error.empty())
    return "The file " + VisibleText(path.string()) +
           " is not a test template that fits: " + error + " Nothing was changed.";
  return "";
}

}  // namespace tavex
