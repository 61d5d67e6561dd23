#pragma once

#include <cstddef>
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

// The character a Windows-1252 byte stands for (by the rule above).
char32_t Cp1252CodePoint(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int Cp1252Byte(char32_t code_point);

// Appends a character as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// Decodes the UTF-8 character at `pos` and moves `pos` past it. A malformed
// or cut-off sequence gives U+FFFD and moves one byte on.
char32_t NextUtf8(std::string_view text, size_t& pos);

// Whether a character does not show as itself: a control character (U+0000
// to U+001F, U+007F to U+009F), a line or paragraph separator (U+2028,
// U+2029) or a format character (general category Cf: the bidirectional
// controls and marks, the zero-width characters, the byte-order mark, the
// soft hyphen and the rest). Such a character can hide, move or turn the
// text around it.
bool IsHiddenCharacter(char32_t code_point);

// Whether a UTF-8 text holds a hidden character (IsHiddenCharacter).
bool HoldsHiddenCharacter(std::string_view text);

}  // namespace tavex::rt
