#pragma once

#include <QColor>
#include <cstdint>

namespace tavex {

// The one conversion between the program's colour values (red in the low
// byte; system colours from &H80000000 up) and Qt colours.
QColor ToQColor(uint32_t value);
uint32_t FromQColor(const QColor& color);

}  // namespace tavex
