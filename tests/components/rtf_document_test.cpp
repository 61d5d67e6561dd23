/*
 * Checks reading and writing of RTF and plain text through the shared RtfDocument model. Reader
 * tests mostly compare the short notation that Describe makes of a document, which keeps the
 * expected results legible. The writer is pinned down byte for byte once, and then tested by
 * reading its output back, with a document of many attributes and with random ones. Cut-off input
 * and very deep nesting test that the reader copes with damage and stays linear in its work. Plain
 * text goes through the same paragraphs and runs, without formatting.
 */
#include "components/rtf_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "support/rtf_documents.h"
#include "support/test_data.h"

namespace tavex {
namespace {

using testing::Describe;

// Reads a document that must give no error and returns its notation. Paragraphs are parted by "¶";
// a formatted run is [attributes|text]; <c>, <r> and <j> mark alignment and "*" a bullet. A failed
// expectation does not stop the test, so the remaining cases still run.
std::string Read(std::string_view rtf) {
  const DocumentRead result = ReadRtf(rtf);
  EXPECT_EQ(result.Error, "") << rtf;
  return Describe(result.Document);
}

// A file that cannot be read gives an empty string, which WordProcessorDocument catches before it
// goes on.
std::string Fixture(const std::string& name) {
  return ReadFileBytes(testing::TestDataFolder() / "rtf" / name).value_or("");
}

// The five bytes "{\rtf" are enough, without a version number, but they must come first and in
// lower case. Anything else makes ReadRtf report an error and return no paragraphs.
TEST(RtfHeader, OnlyTheExactHeaderLooksLikeRtf) {
  const struct {
    const char* bytes;
    bool rtf;
  } cases[] = {{"{\\rtf1\\ansi", true}, {"{\\rtf", true}, {"{\\rt", false},     {" {\\rtf1", false},
               {"{\\RTF1", false},      {"", false},      {"Week 1\r\n", false}};
  for (const auto& c : cases)
    EXPECT_EQ(LooksLikeRtf(c.bytes), c.rtf) << c.bytes;
  const DocumentRead plain = ReadRtf("Week 1\r\n");
  EXPECT_NE(plain.Error, "");
  EXPECT_TRUE(plain.Document.Paragraphs.empty());
}

struct ReadCase {
  const char* feature;
  std::string rtf;
  std::string expected;
};

TEST(RtfRead, OneSmallDocumentPerFeature) {
  // In the colour rows an empty first entry means \cf0 is no colour, while a table that starts
  // with a real colour gives that one to \cf0. An index past the table, like a font number not in
  // the font table, leaves the text unformatted. \plain returns to the \deff font, not to none. A
  // size that is missing or negative clears the size. The \pntext group yields no text of its own;
  // it marks its paragraph as a bullet, even when \pard follows it.
  const ReadCase cases[] = {
      // Paragraphs and the outer group.
      {"paragraphs", R"({\rtf1 one\par two\par})", "one ¶ two"},
      {"last paragraph without par", R"({\rtf1 one\par two})", "one ¶ two"},
      {"empty paragraphs stay", R"({\rtf1 a\par\par b\par})", "a ¶  ¶ b"},
      {"line ends in the source are no text", "{\\rtf1 a\r\nb\nc\\par}", "abc"},
      {"backslash before a line end is a paragraph", "{\\rtf1 a\\\r\nb}", "a ¶ b"},
      {"text after the outer group", R"({\rtf1 a}b\par c)", "a"},
      {"unclosed groups", R"({\rtf1 a{\b b)", "a[b|b]"},
      {"unknown words", R"({\rtf1\foo12 a\bar-3 b\nosuchword c})", "abc"},
      // Characters.
      {"escapes", R"({\rtf1 \{x\} \\y})", "{x} \\y"},
      {"Windows-1252 bytes", R"({\rtf1 caf\'e9 \'80 \'93q\'94 \'E9})", "café € “q” é"},
      {"literal high bytes", "{\\rtf1 caf\xe9}", "café"},
      {"unicode with its fallback", R"({\rtf1 \u8364?x})", "€x"},
      {"two fallback characters", R"({\rtf1\uc2 \u8364\'80\'80y})", "€y"},
      {"no fallback", R"({\rtf1\uc0 \u8364 y})", "€y"},
      {"fallback count belongs to its group", R"({\rtf1{\uc2 \u8364 ab}\u8364 ab})", "€€b"},
      {"a group ends the fallback", R"({\rtf1\uc3{\u8364}abc})", "€abc"},
      {"negative numbers and surrogate pairs", R"({\rtf1 \u-10179?\u-8704?\u-1?})",
       "\U0001F600\uFFFF"},
      {"lone surrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
      {"symbol words",
       R"({\rtf1 a\~b\_c\-d\bullet\lquote\rquote\ldblquote\rdblquote\endash\emdash})",
       "a\u00A0b\u2011c\u00ADd•‘’“”–—"},
      {"tab and line break", R"({\rtf1 a\tab b\line c})", "a\tb\nc"},
      // Paragraph formatting.
      {"alignment", R"({\rtf1\qc a\par\pard\qr b\par\qj c\par\pard d\par\qc\ql e\par})",
       "<c>a ¶ <r>b ¶ <j>c ¶ d ¶ e"},
      {"pard keeps character formatting", R"({\rtf1\qc\b a\par\pard b\par})", "<c>[b|a] ¶ [b|b]"},
      {"bullets",
       R"({\rtf1{\pntext\f0\'B7\tab}{\*\pn\pnlvlblt{\pntxtb\'B7}}one\par{\pntext\'B7\tab}two\par\pard three\par})",
       "* one ¶ * two ¶ three"},
      {"bullet text before pard", R"({\rtf1{\pntext\'b7\tab}\pard\plain x\par y\par})", "* x ¶ y"},
      // Character formatting.
      {"toggles", R"({\rtf1\b b\b0 _\i i\i0 _\ul u\ulnone _\ul v\ul0 _\strike s\strike0 _})",
       "[b|b]_[i|i]_[u|u]_[u|v]_[s|s]_"},
      {"groups restore", R"({\rtf1 a{\b b{\i c}d}e})", "a[b|b][b,i|c][b|d]e"},
      {"plain", R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}}\f0\b\fs30 a\plain b})",
       "[b,f=Arial,fs=30|a][f=Times New Roman|b]"},
      {"font table without groups", R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times;}\f1 x})",
       "[f=Times|x]"},
      {"font table extras",
       R"({\rtf1{\fonttbl{\f0\fswiss{\*\panose 020b0604}Arial{\*\falt Helvetica};}{\f1 Caf\'e9 Sans;}}\f0 x\f1 y})",
       "[f=Arial|x][f=Café Sans|y]"},
      {"font not in the table", R"({\rtf1{\fonttbl{\f0 Arial;}}\f5 x})", "x"},
      {"size", R"({\rtf1\fs18 a\fs b\fs-4 c})", "[fs=18|a]bc"},
      {"colour",
       R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\cf1 r\cf2 g\cf0 d\cf9 x})",
       "[cf=FF0000|r][cf=008000|g]dx"},
      {"colour table with a first colour", R"({\rtf1{\colortbl\red1\green2\blue3;}\cf0 x})",
       "[cf=010203|x]"},
      {"highlight and background",
       R"({\rtf1{\colortbl;\red255\green255\blue0;}\highlight1 h\highlight0 n\cb1 c\cb0 m})",
       "[hl=FFFF00|h]n[hl=FFFF00|c]m"},
      {"protection", R"({\rtf1\protect p\protect0 n})", "[p|p]n"},
      // Fields.
      {"hyperlink",
       R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "http://a.b/c?d=1" }}{\fldrslt{\ul here}}} now})",
       "see [u,link=http://a.b/c?d=1|here] now"},
      {"hyperlink to a place",
       R"({\rtf1{\field{\*\fldinst HYPERLINK "page.htm" \\l "top"}{\fldrslt x}}{\field{\*\fldinst HYPERLINK \\l "end"}{\fldrslt y}}})",
       "[link=page.htm#top|x][link=#end|y]"},
      {"hyperlink instruction without star or quotes",
       R"({\rtf1{\field{\fldinst hyperlink http://x.y \\o "tip"}{\fldrslt x}}})",
       "[link=http://x.y|x]"},
      {"backslashes in a quoted address",
       R"({\rtf1{\field{\*\fldinst{HYPERLINK "C:\\\\dir\\\\a.txt"}}{\fldrslt x}}})",
       "[link=C:\\dir\\a.txt|x]"},
      {"other fields show their result", R"({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 3}} of 9})",
       "3 of 9"},
      {"link ends with its field",
       R"({\rtf1{\field{\*\fldinst HYPERLINK "u"}{\fldrslt a\plain b}}c})", "[link=u|ab]c"},
      // Tables.
      {"table rows",
       R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard\intbl c\cell\cell\row\pard after\par})",
       "a\tb ¶ c\t ¶ after"},
      {"paragraphs in a cell", R"({\rtf1\pard\intbl a\par b\cell c\cell\row})", "a\nb\tc"},
      // Skipped destinations and data.
      {"skipped destinations",
       R"({\rtf1{\stylesheet{\s1 Heading;}}{\info{\title T}}{\header h\par}{\footer f\par}{\*\unknown u}{\object{\objdata 01}{\result r}}{\pict 0102}x})",
       "x"},
      {"binary data", "{\\rtf1{\\pict\\bin6 }{\\}{\\}x\\bin99 }", "x"},
  };
  // In the table rows a cell end becomes a tab, a row end ends the paragraph, and \par inside a
  // cell is a line break, so an empty last cell still shows as a trailing tab. In the binary row
  // \bin6 takes the next six bytes as data, braces and backslashes included, and the seventh
  // closes the group. \bin99 asks for more than is left, and reading simply ends there.
  for (const ReadCase& c : cases)
    EXPECT_EQ(Read(c.rtf), c.expected) << c.feature;
}

TEST(RtfWrite, ExactBytesOfASmallDocument) {
  RtfDocument d;
  auto& p1 = d.Paragraphs.emplace_back();
  p1.Alignment = RtfAlignment::Center;
  p1.Append("Hello ", {});
  RtfFormat bold;
  bold.Font = "Arial";
  bold.Bold = true;
  p1.Append("world", bold);
  auto& p2 = d.Paragraphs.emplace_back();
  p2.Bullet = true;
  p2.Append("café € ā\t{x}\\", {});
  RtfFormat link;
  link.Underline = true;
  link.Color = ColorRgb{0, 0, 255};
  // The quotes in the address are escaped twice: once with a backslash for the field instruction,
  // and that backslash is doubled again for RTF.
  link.Link = "http://a.b/?q=\"x\"";
  p2.Append("site", link);
  d.Paragraphs.emplace_back();

  // The colour table starts with an empty entry, so the first colour used is \cf1, while fonts
  // count from \f0. Formatted runs stand in their own groups, so nothing has to be switched off
  // after them.
  EXPECT_EQ(WriteRtf(d),
            "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
            "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
            "\\pard\\qc Hello {\\f0\\b world}\\par\r\n"
            "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360"
            " caf\\'e9 \\'80 \\u257?\\tab\\{x\\}\\\\"
            "{\\field{\\*\\fldinst{HYPERLINK \"http://a.b/?q=\\\\\"x\\\\\"\"}}"
            "{\\fldrslt{\\ul\\cf1 site}}}\\par\r\n"
            "\\pard\\par\r\n"
            "}\r\n");
  // Without fonts or colours both tables are left out, and what remains is the header and the
  // closing brace.
  EXPECT_EQ(WriteRtf(RtfDocument{}), "{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n}\r\n");
}

TEST(RtfWrite, ReadingWhatWasWrittenGivesTheDocumentBack) {
  const RtfDocument d = testing::EveryAttribute();
  const DocumentRead back = ReadRtf(WriteRtf(d));
  EXPECT_EQ(back.Error, "");
  // Comparing the notation first gives a readable difference on failure; the comparison of the
  // documents themselves then covers what the notation may leave out.
  EXPECT_EQ(Describe(back.Document), Describe(d));
  EXPECT_EQ(back.Document, d);
}

TEST(RtfWrite, RandomDocumentsComeBackEqual) {
  // Texts drawn from characters that need escaping, words and numbers that
  // meet control words, and characters outside the code page.
  const std::vector<std::string> pieces = {
      "a",      "Z",          " ",      "  ", "0",  "42",        "-",     ";",       "{",
      "}",      "\\",         "\t",     "\n", "é",  "€",         "\x7f",  "\x01",    "ā",
      "\u2028", "\U0001F600", "\u00A0", "?",  "\"", "HYPERLINK", "\\par", "\xc2\x81"};
  const std::vector<std::string> fonts = {"", "Arial", "Courier New", "Times New Roman"};
  const std::vector<std::string> links = {"", "", "http://x.y/z", "a\"b\\c", "ünï"};
  // The standard fixes the sequence of mt19937 for a given seed, and the plain remainder in pick
  // gives the same choices with any library, so a failing document comes up again on the next run.
  // The argument of pick must not be 0.
  std::mt19937 random(2001);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int doc = 0; doc < 1000; ++doc) {
    RtfDocument d;
    const size_t paragraphs = pick(5);
    for (size_t p = 0; p < paragraphs; ++p) {
      RtfParagraph& para = d.Paragraphs.emplace_back();
      // The cast relies on 0 to 3 being values of RtfAlignment, so the bound has to follow the
      // enum.
      para.Alignment = static_cast<RtfAlignment>(pick(4));
      para.Bullet = pick(3) == 0;
      const size_t runs = pick(6);
      for (size_t r = 0; r < runs; ++r) {
        RtfFormat f;
        f.Link = links[pick(links.size())];
        std::string text;
        for (size_t k = 1 + pick(5); k > 0; --k)
          text += pieces[pick(pieces.size())];
        if (pick(3) == 0) {
          // No formatting but perhaps a link.
          para.Append(text, f);
          continue;
        }
        f.Font = fonts[pick(fonts.size())];
        // About two thirds of these runs share size 24, so equal neighbouring sizes occur as well
        // as changes.
        f.HalfPoints = pick(3) == 0 ? static_cast<int>(1 + pick(100)) : 24;
        f.Bold = pick(2), f.Italic = pick(2), f.Underline = pick(2), f.Strike = pick(2);
        f.Protected = pick(4) == 0;
        // The channels take few values, 0, 127 or 254 for red and 0 or 255 for blue, so colours
        // repeat within a document and its colour table entries are used again.
        if (pick(2)) f.Color = ColorRgb{uint8_t(pick(3) * 127), 0, uint8_t(pick(2) * 255)};
        if (pick(3) == 0) f.Highlight = ColorRgb{255, uint8_t(pick(2) * 255), 0};
        para.Append(text, f);
      }
    }
    const std::string rtf = WriteRtf(d);
    const DocumentRead back = ReadRtf(rtf);
    ASSERT_EQ(back.Document, d) << rtf << "\n" << Describe(back.Document) << "\n" << Describe(d);
  }
}

// The text read from a cut-off document is the start of the whole text, but
// for the last characters, which a cut-off word can change.
void ExpectEveryPrefixReads(const std::string& bytes) {
  const std::string whole = ReadRtf(bytes).Document.Text();
  // The upper bound includes the whole document. Reading each prefix makes the work grow with the
  // square of the size, so the inputs should stay small.
  for (size_t n = 0; n <= bytes.size(); ++n) {
    const std::string_view prefix(bytes.data(), n);
    const DocumentRead result = ReadRtf(prefix);
    // An error is expected exactly while the five bytes of "{\rtf" are incomplete; after that, a
    // cut at any point must still read.
    ASSERT_EQ(result.Error.empty(), n >= 5) << n;
    // The text is split into code points before the last two are dropped, because cutting bytes
    // could leave half a UTF-8 sequence. With two characters or fewer nothing remains, and the
    // comparison holds trivially.
    std::u32string text;
    const std::string utf8 = result.Document.Text();
    for (size_t i = 0; i < utf8.size();)
      text += rt::NextUtf8(utf8, i);
    text.resize(text.size() > 2 ? text.size() - 2 : 0);
    std::string start;
    for (char32_t cp : text)
      rt::AppendUtf8(start, cp);
    ASSERT_TRUE(whole.starts_with(start)) << "prefix of " << n << " bytes read as\n" << utf8;
  }
}

TEST(RtfRead, EveryPrefixOfEachFixture) {
  ExpectEveryPrefixReads(Fixture("word_processor.rtf"));
  ExpectEveryPrefixReads(WriteRtf(testing::EveryAttribute()));
}

// A reader that called itself for each group would risk running out of stack at this depth. The
// bound on Examined also catches one that goes back over its input at each level, since that would
// cost far more than two looks per byte.
TEST(RtfRead, DeepNestingCostsNoStack) {
  constexpr int kDepth = 100000;
  // Each read looks at its bytes a small number of times, however deep.
  auto read = [](const std::string& rtf) {
    const DocumentRead result = ReadRtf(rtf);
    EXPECT_EQ(result.Error, "");
    EXPECT_LE(result.Examined, 2 * rtf.size());
    return Describe(result.Document);
  };
  // Plain nesting, closed and unclosed.
  const std::string open(kDepth, '{'), close(kDepth, '}');
  EXPECT_EQ(read("{\\rtf1 " + open + "x" + close + "y}"), "xy");
  EXPECT_EQ(read("{\\rtf1 " + open + "x"), "x");
  // A change of format at every level: bold on even levels, off on odd ones.
  std::string alternating = "{\\rtf1 ";
  // The innermost level is 99999, an odd one, so "in" is not bold.
  for (int k = 0; k < kDepth; ++k)
    alternating += k % 2 ? "{\\b0 " : "{\\b ";
  alternating += "in";
  // One group fewer is closed than was opened. That returns to level 0, where bold was switched
  // on, so "out" must come back bold; the last two braces close that group and the document.
  for (int k = 0; k < kDepth - 1; ++k)
    alternating += '}';
  alternating += "out}}";
  EXPECT_EQ(read(alternating), "in[b|out]");
  // Skipped destinations nested as deep.
  EXPECT_EQ(read("{\\rtf1{\\*\\x " + open + "hidden" + close + "}z}"), "z");
}

TEST(RtfRead, WordProcessorDocument) {
  const std::string bytes = Fixture("word_processor.rtf");
  ASSERT_FALSE(bytes.empty());
  // The first ten bytes are enough to recognise the format, so a caller need not load the whole
  // file for it.
  ASSERT_TRUE(LooksLikeRtf(bytes.substr(0, 10)));
  const DocumentRead result = ReadRtf(bytes);
  ASSERT_EQ(result.Error, "");
  const RtfDocument& d = result.Document;
  // Text joins the paragraphs with "\n" and leaves out bullets and link addresses. The picture and
  // the binary data add nothing between the last two lines.
  EXPECT_EQ(d.Text(),
            "Week 1 Picks\n"
            "The café line moved €5 overnight – see our picks page for details.\n"
            "Home teams: 4-1\n"
            "Road teams: 2-3\n"
            "Team\tLine\tPick\n"
            "Bears\t-3.5\tYes\n"
            "Chart above\n"
            "After binary");
  // Sizes are in half points, so fs=22 is 11 points and fs=32 is 16. Cells of a row that share a
  // format come back as a single run, tabs included.
  EXPECT_EQ(Describe(d),
            "<c>[b,f=Calibri,fs=32|Week 1 Picks] ¶ "
            "[f=Calibri,fs=22|The café line moved €5 overnight – see ]"
            "[u,f=Calibri,fs=22,cf=0000FF,link=http://www.example.com/picks.htm|our picks page]"
            "[f=Calibri,fs=22| for details.] ¶ "
            "* [f=Calibri,fs=22|Home teams: ][i,f=Calibri,fs=22,cf=C00000|4-1] ¶ "
            "* [f=Calibri,fs=22|Road teams: ][f=Calibri,fs=22,hl=FFFF00|2-3] ¶ "
            "[f=Courier New,fs=22|Team\tLine\tPick] ¶ "
            "[f=Courier New,fs=22|Bears\t-3.5\tYes] ¶ "
            "[f=Calibri,fs=22|Chart above] ¶ "
            "[f=Calibri,fs=22|After binary]");
}

// A line end at the close of the file gives a last empty paragraph, which is how it survives being
// written again. "\r\n" counts as one end, a lone "\n" or "\r" as one too, and writing turns them
// all into "\r\n". An empty file is one empty paragraph.
TEST(PlainText, LinesAreParagraphsAndComeBackWithCrLf) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    std::string written;
  } cases[] = {
      {"", {""}, ""},
      {"one", {"one"}, "one"},
      {"one\r\ntwo\r\n", {"one", "two", ""}, "one\r\ntwo\r\n"},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}, "a\r\nb\r\nc\r\n\r\nd"},
      {"caf\xe9\t\x80", {"café\t€"}, "caf\xe9\t\x80"},
  };
  for (const auto& c : cases) {
    const RtfDocument d = ReadPlainText(c.bytes);
    std::vector<std::string> lines;
    for (const RtfParagraph& p : d.Paragraphs) {
      lines.push_back(p.Text());
      for (const RtfRun& r : p.Runs)
        EXPECT_EQ(r.Format, RtfFormat{});
    }
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(WritePlainText(d), c.written) << c.bytes;
  }
  // Line breaks inside paragraphs and characters the code page lacks.
  RtfDocument d;
  RtfFormat bold;
  bold.Bold = true;
  d.Paragraphs.emplace_back().Append("a\nb ā", bold);
  d.Paragraphs.emplace_back().Append("é", {});
  // Formatting is dropped, the line break inside the first paragraph is written like a paragraph
  // end, and ā becomes "?" because Windows-1252 has no byte for it. No line end follows the last
  // paragraph.
  EXPECT_EQ(WritePlainText(d), "a\r\nb ?\r\n\xe9");
}

}  // namespace
}  // namespace tavex
