/*
 * Checks the conversions between Windows-1252 bytes, code points and UTF-8, and the test for
 * characters that do not show as themselves. Whole strings are converted both ways, then single
 * characters, including ones the code page lacks. The UTF-8 decoder is driven by a position it
 * advances itself, on well-formed and on broken input.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace tavex::rt {
namespace {

// Covers the zero byte and bytes such as 0x81 that the code page leaves without a character; they
// too need a code point of their own to come back unchanged.
TEST(TextEncoding, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, HighCharactersMapToTheirUnicodeNames) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\u00E9");
  EXPECT_EQ(Cp1252ToUtf8("\x93quoted\x94"), "\u201Cquoted\u201D");
  EXPECT_EQ(Utf8ToCp1252("\u2122"), "\x99");
  EXPECT_EQ(Utf8ToCp1252("\u4E2D"), "?");  // not in the code page
}

TEST(TextEncoding, SingleCharacters) {
  // The byte of a character and back, for the ASCII, Latin-1 and 0x80-0x9F ranges.
  const struct {
    char32_t cp;
    // -1 means that the code page has no byte for the character, so the way back is skipped for
    // it.
    int byte;
  } cases[] = {{U'A', 0x41},   {0xE9, 0xE9},   {0x20AC, 0x80}, {0x2022, 0x95}, {0x0178, 0x9F},
               {0x0081, 0x81}, {0x00A0, 0xA0}, {0x0101, -1},   {0x1F600, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252Byte(c.cp), c.byte) << static_cast<uint32_t>(c.cp);
    if (c.byte >= 0) {
      EXPECT_EQ(Cp1252CodePoint(static_cast<unsigned char>(c.byte)), c.cp);
    }
  }
}

TEST(TextEncoding, Utf8DecodingStepsOverMalformedBytes) {
  const std::string text = "a\u00E9\u20AC\U0001F600";
  // NextUtf8 moves pos past what it decoded. The characters take 1, 2, 3 and 4 bytes, so pos goes
  // 0, 1, 3, 6, 10 and the loop ends exactly at the end of the text.
  size_t pos = 0;
  std::u32string decoded;
  while (pos < text.size())
    decoded += NextUtf8(text, pos);
  EXPECT_EQ(decoded, U"a\u00E9\u20AC\U0001F600");
  std::string encoded;
  for (char32_t cp : decoded)
    AppendUtf8(encoded, cp);
  EXPECT_EQ(encoded, text);

  // A lead byte without its continuation, a stray continuation, a cut-off end.
  for (const std::string bad : {"\xC3"
                                "A",
                                "\x80", "\xE2\x82"}) {
    size_t at = 0;
    EXPECT_EQ(NextUtf8(bad, at), 0xFFFDu) << bad;
    // A bad sequence costs one byte, so decoding resumes at the very next one: the "A" after 0xC3
    // is kept, and the 0x82 after 0xE2 is looked at on its own.
    EXPECT_EQ(at, 1u);
  }
  // The literal is split because "A" is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(Utf8ToCp1252("\xC3"
                         "A"),
            "?A");
}

// Characters that can hide, move or turn the text around them: control
// characters, line separators and the format characters (category Cf).
TEST(TextEncoding, HiddenCharacters) {
  const char32_t hidden[] = {
      0x00,   0x09,   0x0A,   0x0D,    0x1B,    0x1F,    0x7F,    0x80,    0x81,    0x9F,   0xAD,
      0x600,  0x61C,  0x180E, 0x200B,  0x200C,  0x200D,  0x200E,  0x200F,  0x2028,  0x2029, 0x202A,
      0x202B, 0x202C, 0x202D, 0x202E,  0x2060,  0x2064,  0x2066,  0x2067,  0x2068,  0x2069, 0x206F,
      0xFEFF, 0xFFF9, 0xFFFB, 0x110BD, 0x1343F, 0x1D173, 0xE0001, 0xE0020, 0xE007F,
  };
  for (const char32_t c : hidden)
    EXPECT_TRUE(IsHiddenCharacter(c)) << std::hex << static_cast<uint32_t>(c);
  // Several of these border a hidden character, which pins the range ends: the space follows 0x1F,
  // 0xA0 follows 0x9F, 0x2010 follows 0x200F and 0x205F precedes 0x2060.
  const char32_t shown[] = {
      U' ',   U'A',   U'~',   0xA0,   0xE9,   0x5D0,  0x627,  0x2010,  0x201C,
      0x2026, 0x2030, 0x205F, 0x20AC, 0x2122, 0xFFFD, 0xFFFC, 0x1F600,
  };
  for (const char32_t c : shown)
    EXPECT_FALSE(IsHiddenCharacter(c)) << std::hex << static_cast<uint32_t>(c);

  EXPECT_FALSE(HoldsHiddenCharacter("wk05.01"));
  EXPECT_FALSE(HoldsHiddenCharacter("Caf\u00E9 \u05E9\u05DC\u05D5\u05DD"));
  EXPECT_TRUE(HoldsHiddenCharacter("rtl\u202Egnp.01"));
  EXPECT_TRUE(HoldsHiddenCharacter("\u200Fhidden.01"));
  EXPECT_TRUE(HoldsHiddenCharacter("wk\u200B05.01"));
  // The length is passed so that the string holds the zero byte; built from the literal alone it
  // would end after "a".
  EXPECT_TRUE(HoldsHiddenCharacter(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace tavex::rt
