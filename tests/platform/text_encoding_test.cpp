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

}  // namespace
}  // namespace tavex::rt
