/*
 * Converts text between Windows-1252 and UTF-8 and finds characters that do not show. Both
 * directions go through a single code point: a byte is looked up and then encoded, or a UTF-8
 * sequence is decoded and then looked up. The decoder moves the caller's position on by at least
 * one byte, so the loops built on it end on malformed input too.
 */
#include "platform/text_encoding.h"

#include <cstdint>

namespace tavex::rt {

namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code page lacks this character, so malformed UTF-8 ends up as "?" in Utf8ToCp1252.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Outside 0x80 to 0x9F a byte equals its code point: 0xE9 stays 0xE9, while 0x80 takes kHigh[0],
// 0x20AC.
char32_t Cp1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

// Code points 0x80 to 0x9F must go through the table: 0x81 is found at index 1 and gives 0x81, but
// 0x85 is not in it and gives -1.
int Cp1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}

// The lead byte carries the length and the top bits, and each later byte six more bits. For 0xE9,
// 0xC0 | 3 and 0x80 | 0x29 give C3 A9. The caller must keep cp within 0x10FFFF, as the last branch
// does not check it.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Needs pos < text.size(), since the first byte is read unchecked. Its high bits give the length,
// and the mask keeps its share of the code point.
char32_t NextUtf8(std::string_view text, size_t& pos) {
  const unsigned char b = text[pos];
  int length = 0;
  char32_t cp = 0;
  if (b < 0x80) {
    ++pos;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    length = 2, cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, cp = b & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char c = text[pos + k];
    if ((c & 0xC0) != 0x80) {
      // Skipping just one byte keeps the next character from being swallowed: C3 41 gives U+FFFD
      // and then "A".
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += length;
  return cp;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes)
    AppendUtf8(out, Cp1252CodePoint(b));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  // Enough for the whole result, as each step reads at least one byte and writes one.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const int byte = Cp1252Byte(NextUtf8(text, i));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

namespace {

// The format characters (general category Cf) of Unicode 15, as ranges.
constexpr struct {
  char32_t first, last;
} kFormatCharacters[] = {
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
    {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

}  // namespace

// Tabs and line feeds count as hidden too, being below 0x20, so a text of several lines does not
// pass.
bool IsHiddenCharacter(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return true;
  for (const auto& range : kFormatCharacters)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

// Expects UTF-8, not code page bytes. A malformed sequence decodes to U+FFFD, which is not in the
// ranges and so does not count as hidden.
bool HoldsHiddenCharacter(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (IsHiddenCharacter(NextUtf8(text, pos))) return true;
  return false;
}

}  // namespace tavex::rt
