#pragma once

#include <optional>
#include <string>

namespace tavex {

// The number a box of the formula editor or of a prediction window holds,
// with "." as the decimal separator, as a Single; no value for text that is
// not a number (an empty box, "abc", a lone ".").
std::optional<float> EditorNumber(const std::string& text);

}  // namespace tavex
