#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace tavex::rt {
namespace {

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
    EXPECT_EQ(at, 1u);
  }
  EXPECT_EQ(Utf8ToCp1252("\xC3"
                         "A"),
            "?A");
}

}  // namespace
}  // namespace tavex::rt
