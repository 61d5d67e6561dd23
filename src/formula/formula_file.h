#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "formula/current_formula.h"

namespace tavex {

// The formula element stored at each of the 20 positions of a formula file.
inline constexpr std::array<int, 20> kFormulaFileOrder = {
    fpHomeFieldAdv,  fpMinPointDiff,   fpMaxPointDiff,  fpMultiplier,   fpOffensePct,
    fpDefensePct,    fpRollingAverage, fpRushingPct,    fpPassingPct,   fpSeparateHomeAway,
    fpTurnoverValue, fpDiscardHighLow, fpNoLine,        fpPowerRatings, fpHomeOnly,
    fpAwayOnly,      fpFavoritesOnly,  fpUnderdogsOnly, fpOversOnly,    fpUndersOnly};

// The line of a formula file: the 20 elements as plain numbers with a period,
// comma-separated, ended by CR LF. With `integer_percentages` the four
// percentages are written as whole numbers (the test driver's Good and Bad files).
std::string FormulaFileText(const FormulaArray& formula, bool integer_percentages = false);

// Parses the text of a formula file into the 20 stored elements of `formula`;
// the other elements are left as they were. Blanks around fields and a
// missing leading zero (".5") are accepted. Returns false, leaving `formula`
// unchanged, when the text has fewer than 20 numeric fields.
bool ParseFormulaText(const std::string& text, FormulaArray& formula);

// Reads a formula file; false (formula unchanged) when it is missing or malformed.
bool ReadFormulaFile(const std::filesystem::path& path, FormulaArray& formula);

// How far a lenient read of a formula file got.
struct FormulaFieldsRead {
  int count = 0;           // leading fields read into the formula, 0 to 20
  bool bad_field = false;  // the read stopped at a field that is not a number
};

// Reads the leading fields of a formula text, in file order, up to the first
// missing or non-numeric one (or one too large for a Single): those elements
// are set, every other element is left as it was. A 12-field file sets the
// elements of positions 1 to 12 only.
FormulaFieldsRead ParseFormulaFields(const std::string& text, FormulaArray& formula);

// ParseFormulaFields over a file; no value (formula unchanged) when the file
// cannot be read.
std::optional<FormulaFieldsRead> ReadFormulaFields(const std::filesystem::path& path,
                                                   FormulaArray& formula);

// The file name a typed formula name is saved under: the name as typed when
// it ends in ".fla" (exact case), else the name with ".fla" appended
// ("x" -> "x.fla", "x.FLA" -> "x.FLA.fla").
std::string FormulaFileName(const std::string& typed);

// Whether a typed name is a file of its own in the program folder: not
// empty, no folder part, not "." or "..".
bool IsPlainFileName(const std::string& name);

// What a user's Save of a formula under a file name came to.
struct FormulaSaved {
  bool bad_name = false;  // not a plain file name, refused (`error` why), or too long
  bool saved = false;     // the file holds the formula
  std::string error;      // why it was not saved; when saved, that the folder was not flushed
};

// Why a typed formula name may not name a formula file, with the name
// quoted and its characters made visible: one that holds a character that
// does not show or turns the text around ("<U+202E>"), which would show the
// name as another in the list and on the band. Empty when it may.
std::string RefuseFormulaName(const std::string& name);

// Saves `formula` as `folder`/`name`, a name as FormulaFileName gives it:
// refuses a name that is not plain, that RefuseFormulaName refuses (its
// refusal the error) or that leaves no room for the temporary file the
// write goes through, then writes as WriteFormulaFile does.
FormulaSaved SaveFormulaFile(const std::filesystem::path& folder, const std::string& name,
                             const FormulaArray& formula);

// The message of a save refused for its name: `bad_filename` followed by
// the refusal's reason when it has one.
std::string BadFormulaNameText(const FormulaSaved& outcome, const std::string& bad_filename);

// Writes a formula file through a flushed temporary file. Returns an error
// text, empty on success; `replaced`, when given, tells whether the file holds
// the formula (an error then says only that the folder was not flushed).
std::string WriteFormulaFile(const std::filesystem::path& path, const FormulaArray& formula,
                             bool integer_percentages = false, bool* replaced = nullptr);

}  // namespace tavex
