#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "formulas/current_formula.h"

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

// Writes a formula file through a flushed temporary file. Returns an error
// text, empty on success.
std::string WriteFormulaFile(const std::filesystem::path& path, const FormulaArray& formula,
                             bool integer_percentages = false);

}  // namespace tavex
