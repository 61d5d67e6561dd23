/*
 * Converts a formula to and from its one line of text, with kFormulaFileOrder fixing which element
 * stands at which position in both directions. Reading loads the whole file and passes it to
 * ParseFormulaText; writing builds the full line first and hands it to the atomic file write.
 */
#include "formulas/formula_file.h"

#include <vector>

#include "platform/file_io.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

bool IsPercentage(int element) {
  return element == fpOffensePct || element == fpDefensePct || element == fpRushingPct ||
         element == fpPassingPct;
}

}  // namespace

std::string FormulaFileText(const FormulaArray& formula, bool integer_percentages) {
  std::string line;
  for (size_t position = 0; position < kFormulaFileOrder.size(); ++position) {
    const int element = kFormulaFileOrder[position];
    if (position > 0) line += ",";
    if (integer_percentages && IsPercentage(element))
      line += std::to_string(rt::CLng(formula[element]));
    else
      line += rt::CStrSingle(formula[element]);
  }
  return line + "\r\n";
}

bool ParseFormulaText(const std::string& text, FormulaArray& formula) {
  // Fields are separated by commas or line ends.
  std::vector<std::string> fields;
  std::string field;
  for (char c : text) {
    if (c == ',' || c == '\n' || c == '\r') {
      // A comma closes a field even when it is empty, so "1,,2" keeps three positions. A line end
      // closes only a field with text, so the LF after a CR adds nothing.
      if (c == ',' || !field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  if (fields.size() < kFormulaFileOrder.size()) return false;

  // Parsing works on a copy, so a bad field at a late position leaves the caller's array
  // untouched. Fields past the last stored position are ignored.
  FormulaArray read = formula;
  for (size_t position = 0; position < kFormulaFileOrder.size(); ++position) {
    if (!rt::IsNumeric(fields[position])) return false;
    read[kFormulaFileOrder[position]] = rt::CSng(rt::Val(fields[position]));
  }
  formula = read;
  return true;
}

bool ReadFormulaFile(const std::filesystem::path& path, FormulaArray& formula) {
  const auto bytes = ReadFileBytes(path);
  return bytes && ParseFormulaText(*bytes, formula);
}

std::string WriteFormulaFile(const std::filesystem::path& path, const FormulaArray& formula,
                             bool integer_percentages) {
  return WriteFileAtomically(path, FormulaFileText(formula, integer_percentages));
}

}  // namespace tavex
