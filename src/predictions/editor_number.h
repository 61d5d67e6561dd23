#pragma once

#include <optional>
#include <string>

namespace tavex {

// The numbers typed into the formula editor's boxes and the single-game
// window's boxes, read by the user's decimal separator ("." or ",") the way
// the formula editor reads its own boxes, so that "2,5" is two and a half
// under a decimal comma and "2.5" under a decimal point.

// The box's text strictly as a number: the whole text (blanks around it
// allowed) must be one; no value for "", "abc", a lone separator, "12abc" or
// a number too large for a Single.
std::optional<float> EditorNumber(const std::string& text, char decimal_separator = '.');

// The box's numeric value: the number its text starts with ("12abc" is 12),
// 0 when it starts with none or the number does not fit a Single.
float EditorValue(const std::string& text, char decimal_separator = '.');

}  // namespace tavex
