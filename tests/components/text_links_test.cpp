/*
 * Runs FindTextLinks over a table of texts and compares the links it returns, in order, with the
 * start, length and address expected of each.
 */
#include "components/text_links.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(TextLinks, AddressesInText) {
  const struct {
    std::string text;
    std::vector<TextLink> links;
  } cases[] = {
      {"Click to download now http://www.example.com/tavex101.exe",
       {{22, 35, "http://www.example.com/tavex101.exe"}}},
      {"see www.example.com.", {{4, 15, "http://www.example.com"}}},
      {"(HTTPS://a.b/c?d=1&e=2), Ftp://f.g/h; mailto:picks@example.com!",
       {{1, 21, "HTTPS://a.b/c?d=1&e=2"},
        {25, 11, "Ftp://f.g/h"},
        {38, 24, "mailto:picks@example.com"}}},
      {"<http://x.y>\"ftp://z\"", {{1, 10, "http://x.y"}, {13, 7, "ftp://z"}}},
      {"line one http://a.b\r\nnext\thttp://c.d", {{9, 10, "http://a.b"}, {26, 10, "http://c.d"}}},
      // Not addresses: a bare prefix, a prefix inside a word, no prefix at all.
      {"http:// and www. alone", {}},
      {"xhttp://a.b nowww.c.d example.com", {}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindTextLinks(c.text), c.links) << c.text;
}

}  // namespace
}  // namespace tavex
