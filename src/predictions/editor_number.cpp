#include "predictions/editor_number.h"

#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace tavex {

std::optional<float> EditorNumber(const std::string& text) {
  if (!rt::IsNumeric(text)) return std::nullopt;
  const double value = rt::Val(text);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace tavex
