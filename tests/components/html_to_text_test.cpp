#include "components/html_to_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

std::string Body(const std::string& html) {
  return HTML2Text("<html><body>" + html + "</body></html>\r\n");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST(HtmlToText, DecodesEntities) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"amp", "&"},      {"AMP", "&"},       {"quot", "\""},     {"lt", "<"},
      {"gt", ">"},       {"eacute", "\xE9"}, {"Eacute", "\xC9"}, {"EACUTE", "\xC9"},
      {"aelig", "\xE6"}, {"AElig", "\xC6"},  {"thorn", "\xFE"},  {"THORN", "\xDE"},
      {"nbsp", "\xA0"},  {"NBSP", "\xA0"},   {"iquest", "\xBF"}, {"times", "\xD7"},
      {"szlig", "\xDF"}, {"SZLIG", "\xDF"},  {"divide", "\xF7"}, {"yuml", "\xFF"},
      {"65", "A"},       {"#65", "A"},       {"#233", "\xE9"},   {"#8217", "\x92"},
      {"#x41", "A"},     {"#x20AC", "\x80"}, {"#x4E2D", "?"},    {"bogus", ""},
      {"", ""},          {"#", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeEntity(c.name), c.text) << c.name;
}

TEST(HtmlToText, EntitiesInText) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"A&amp;B", "A&B"},
      {"caf&eacute; &Eacute;T&Eacute;", "caf\xE9 \xC9T\xC9"},
      {"&#65;&65;", "AA"},
      {"x &bogus; y", "x  y"},
      {"a & b", "a & b"},                          // an ampersand and a blank stay as written
      {"a &b c; d", "a  d"},                       // any name up to a near ";" is looked up
      {"a &toolongname; b", "a &toolongname; b"},  // the ";" is too far away
      {"a &&amp; b", "a && b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Body(c.html), c.text) << c.html;
}

TEST(HtmlToText, TitleThenBody) {
  EXPECT_EQ(HTML2Text("<html><head><title>Word</title></head><body>A&amp;B</body></html>"),
            "Word\r\n\r\nA&B");
  // Text outside the body is dropped; without a body only the title is left.
  EXPECT_EQ(HTML2Text("<html><head><title>Only</title><meta x></head>stray text</html>"),
            "Only\r\n\r\n");
  EXPECT_EQ(HTML2Text("before<body>after"), "after");
  EXPECT_EQ(HTML2Text("<TITLE>Caps</TITLE><BODY>Yes"), "Caps\r\n\r\nYes");
}

TEST(HtmlToText, OrderedAndUnorderedLists) {
  const std::string ordered = Body("Intro<ol><li>one<li>two</li><li>three</ol>After");
  EXPECT_EQ(Lines(ordered), (std::vector<std::string>{"Intro", "", "", "1. one", "2. two",
                                                      "3. three", "", "After"}));
  const std::string unordered = Body("<ul><li>a</li><li>b</li></ul>");
  EXPECT_EQ(Lines(unordered), (std::vector<std::string>{"", "", "", "\x95 a", "\x95 b", "", ""}));
  // A second ordered list counts from 1 again.
  const std::string two = Body("<ol><li>x</ol>Mid<ol><li>y</ol>");
  EXPECT_NE(two.find("1. x"), std::string::npos);
  EXPECT_NE(two.find("1. y"), std::string::npos);
}

TEST(HtmlToText, ShortRowsOnOneLineLongRowsOneCellPerLine) {
  const std::string short_row = Body("<table><tr><td>NYJ</td><td>21</td><td>MIA</td></tr></table>");
  EXPECT_EQ(short_row, "\r\nNYJ   21   MIA");

  const std::string cell(40, 'x');
  const std::string long_row = Body("<table><tr><td>" + cell + "</td><td>" + cell +
                                    "</td></tr><tr><td>a</td><td>b</td></tr></table>");
  EXPECT_EQ(Lines(long_row), (std::vector<std::string>{"", "", cell, cell, "a   b"}));

  // 64 characters of cell text is still short, 65 is long.
  const std::string at64 = Body("<table><tr><td>" + std::string(32, 'a') + "</td><td>" +
                                std::string(32, 'b') + "</td></tr></table>");
  EXPECT_EQ(Lines(at64).back(), std::string(32, 'a') + "   " + std::string(32, 'b'));
  const std::string at65 = Body("<table><tr><td>" + std::string(33, 'a') + "</td><td>" +
                                std::string(32, 'b') + "</td></tr></table>");
  EXPECT_EQ(Lines(at65).back(), std::string(32, 'b'));

  // A break inside a cell makes the row long.
  EXPECT_EQ(Lines(Body("<table><tr><td>a<br>b</td><td>c</td></tr></table>")),
            (std::vector<std::string>{"", "", "a", "b", "c"}));
}

TEST(HtmlToText, UnclosedRowsDoNotCutThePage) {
  // Rows without "</tr>" end at the next row; the last one at the end of the page.
  EXPECT_EQ(Lines(Body("<table><tr><td>a<td>b<tr><td>c<td>d</table>After")),
            (std::vector<std::string>{"", "a   b", "c   dAfter"}));
  EXPECT_EQ(HTML2Text("<body>Top<table><tr><td>left<td>right"), "Top\r\n\r\nleft   right");
}

TEST(HtmlToText, CommentsAndScripts) {
  // A comment before the first text no longer swallows the page.
  EXPECT_EQ(HTML2Text("<body><!-- banner --><p>Picks</body>"), "Picks");
  EXPECT_EQ(HTML2Text("<body><!-- a - b -- ><p>Picks"), "Picks");
  EXPECT_EQ(Body("one <!-- <b>two</b> -->three"), "one three");
  EXPECT_EQ(Body("x<script>var a = '<b>';</script>y"), "xy");
  EXPECT_EQ(Body("x<SCRIPT language=js>a = b</ script >y"), "xy");
}

TEST(HtmlToText, ParagraphsBreaksAndBlanks) {
  EXPECT_EQ(Body("<p>First<p>Second<br>Third"), "First\r\n\r\nSecond\r\nThird");
  EXPECT_EQ(Body("a<br><br>b"), "a\r\nb");  // one break after text, not two
  EXPECT_EQ(Body("a   b \t c"), "a b c");
  EXPECT_EQ(Body("a <b>bold</b> c"), "a bold c");
  EXPECT_EQ(Body("line one\r\nline two"), "line one\r\nline two");
  EXPECT_EQ(Body("<select><option>A<option>B</select>"), "\r\n\tA\r\n\tB");
  EXPECT_EQ(Body("x-y"), "x-y");
  // A tag closed on the page's last characters is still read.
  EXPECT_EQ(HTML2Text("<body>a<br>b"), "a\r\nb");
  // A tag never closed ends the text.
  EXPECT_EQ(HTML2Text("<body>a<b"), "a");
}

TEST(HtmlToText, WrapsAtTheFirstBlankFromColumn75) {
  std::string words;
  for (int i = 0; i < 40; ++i)
    words += "word ";
  const std::vector<std::string> lines = Lines(Body(words));
  ASSERT_GE(lines.size(), 3u);
  // Fifteen words and their blanks fill 75 columns; the break follows the blank.
  EXPECT_EQ(lines[0], std::string(words, 0, 75));
  EXPECT_EQ(lines[1], std::string(words, 0, 75));
  // A long word is never split: the line runs on to the next blank.
  const std::string long_word(90, 'z');
  const std::vector<std::string> long_lines = Lines(Body("short " + long_word + " tail"));
  EXPECT_EQ(long_lines[0], "short " + long_word + " ");
  EXPECT_EQ(long_lines[1], "tail");
}

TEST(HtmlToText, SavesTheTextWithALineEnd) {
  testing::TempFolder folder;
  const auto file = folder.path() / "page.txt";
  EXPECT_EQ(HTML2Text("<body>Hello</body>", file), "Hello");
  EXPECT_EQ(ReadFileBytes(file), "Hello\r\n");
  // A file that cannot be written does not stop the conversion.
  EXPECT_EQ(HTML2Text("<body>Hi", folder.path() / "missing" / "x.txt"), "Hi");
}

}  // namespace
}  // namespace tavex
