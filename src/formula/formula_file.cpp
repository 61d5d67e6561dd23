/*
 * Turns a formula into one comma-separated line of 20 numbers and back, and stores that line on
 * disk. kFormulaFileOrder drives both directions, so writer and reader agree on the element behind
 * each position; elements 12 to 15 are not in it and keep the caller's values on a read. The
 * lenient parser does the reading, and the strict one runs it on a copy and takes all 20 fields or
 * nothing. A save checks the name before it writes.
 */
#include "formula/formula_file.h"

#include <vector>

#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/pattern.h"
#include "platform/run_time_error.h"
#include "platform/text_encoding.h"
#include "platform/typed_text.h"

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

namespace {

// The fields of a formula text: separated by commas or line ends.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : text) {
    if (c == ',' || c == '\n' || c == '\r') {
      // A comma closes a field even when it is empty, so a gap does not shift the positions after
      // it; a line end closes only a field that holds text. "1,,2" gives three fields, and the
      // closing CR LF adds none.
      if (c == ',' || !field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

}  // namespace

FormulaFieldsRead ParseFormulaFields(const std::string& text, FormulaArray& formula) {
  const std::vector<std::string> fields = SplitFields(text);
  FormulaFieldsRead read;
  for (size_t position = 0; position < kFormulaFileOrder.size(); ++position) {
    // Running out of fields leaves bad_field false, which tells a short text from a malformed one.
    if (position >= fields.size()) break;
    if (!rt::IsNumeric(fields[position])) {
      read.bad_field = true;
      break;
    }
    try {
      // Elements are set one by one, so those before a bad field stay changed; a throw leaves this
      // one as it was.
      formula[kFormulaFileOrder[position]] = rt::CSng(rt::Val(fields[position]));
    } catch (const RunTimeError&) {
      read.bad_field = true;
      break;
    }
    ++read.count;
  }
  return read;
}

bool ParseFormulaText(const std::string& text, FormulaArray& formula) {
  FormulaArray read = formula;
  if (ParseFormulaFields(text, read).count < static_cast<int>(kFormulaFileOrder.size()))
    return false;
  formula = read;
  return true;
}

std::optional<FormulaFieldsRead> ReadFormulaFields(const std::filesystem::path& path,
                                                   FormulaArray& formula) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParseFormulaFields(*bytes, formula);
}

std::string FormulaFileName(const std::string& typed) {
  return rt::Like(typed, "*.fla") ? typed : typed + ".fla";
}

bool ReadFormulaFile(const std::filesystem::path& path, FormulaArray& formula) {
  const auto bytes = ReadFileBytes(path);
  return bytes && ParseFormulaText(*bytes, formula);
}

std::string WriteFormulaFile(const std::filesystem::path& path, const FormulaArray& formula,
                             bool integer_percentages, bool* replaced) {
  return WriteFileAtomically(path, FormulaFileText(formula, integer_percentages), replaced);
}

std::string RefuseFormulaName(const std::string& name) {
  if (rt::HoldsHiddenCharacter(name))
    return "A formula's name may not hold a character that does not show: " + QuoteTyped(name);
  return "";
}

FormulaSaved SaveFormulaFile(const std::filesystem::path& folder, const std::string& name,
                             const FormulaArray& formula) {
  FormulaSaved outcome;
  // These refusals leave `error` empty, so BadFormulaNameText gives the general message alone.
  if (!IsPlainFileName(name) || name.size() > kLongestAtomicWriteName) {
    outcome.bad_name = true;
    return outcome;
  }
  if (outcome.error = RefuseFormulaName(name); !outcome.error.empty()) {
    outcome.bad_name = true;
    return outcome;
  }
  // `saved` is the sign of success, since `error` can hold text even after the file was replaced.
  outcome.error = WriteFormulaFile(folder / name, formula, false, &outcome.saved);
  return outcome;
}

std::string BadFormulaNameText(const FormulaSaved& outcome, const std::string& bad_filename) {
  return outcome.error.empty() ? bad_filename : bad_filename + "\r\n" + outcome.error;
}

bool IsPlainFileName(const std::string& name) {
  // A leading slash would make `folder / name` drop the folder, and ".." would step out of it.
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace tavex
