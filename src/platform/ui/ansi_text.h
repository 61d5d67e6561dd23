#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace tavex {

// Windows-1252 bytes (file and network text) as a Qt string, and back.
inline QString FromAnsi(std::string_view bytes) {
  return QString::fromStdString(rt::Cp1252ToUtf8(bytes));
}
inline std::string ToAnsi(const QString& text) {
  return rt::Utf8ToCp1252(text.toStdString());
}

}  // namespace tavex
