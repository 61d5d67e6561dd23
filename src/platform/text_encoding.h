#pragma once

#include <string>
#include <string_view>

// Texts in files are Windows-1252; the program keeps UTF-8 for display.
namespace tavex::rt {

// Converts Windows-1252 bytes to UTF-8. The five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the control characters of the same
// number, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252; a character the code page lacks becomes "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace tavex::rt
