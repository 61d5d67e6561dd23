/*
 * Hands box text to the locale number readers: one keeps a missing value, the other makes it 0.
 */
#include "predictions/editor_number.h"

#include "platform/locale_numbers.h"

namespace tavex {

std::optional<float> EditorNumber(const std::string& text, char decimal_separator) {
  return rt::LocaleSingle(text, decimal_separator);
}

float EditorValue(const std::string& text, char decimal_separator) {
  return rt::LocaleValSingle(text, decimal_separator).value_or(0.0f);
}

}  // namespace tavex
