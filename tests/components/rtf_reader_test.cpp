#include "components/rtf_reader.h"

#include <gtest/gtest.h>

#include "components/plain_text_document.h"
#include "components/rtf_writer.h"
#include "support/rtf_documents.h"

namespace tavex {
namespace {

// A field whose HYPERLINK instruction has `link_bytes` letters of address,
// followed by `results` result groups, each `result` (such as "{\fldrslt x}").
std::string FieldWithManyResults(size_t link_bytes, size_t results, std::string_view result) {
  std::string rtf = "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://x/";
  rtf.append(link_bytes, 'a');
  rtf += "\"}}";
  for (size_t r = 0; r < results; ++r)
    rtf += result;
  return rtf + "}}";
}

// A field whose result groups stand inside its instruction, each followed by
// another letter of the instruction: `head`, then `letters` x "a", then
// `results` x "{\fldrslt<result>}a", then `tail`.
std::string ResultsInsideTheInstruction(std::string_view head, size_t letters, size_t results,
                                        std::string_view result, std::string_view tail) {
  std::string rtf = "{\\rtf1{\\field{\\*\\fldinst ";
  rtf += head;
  rtf.append(letters, 'a');
  for (size_t r = 0; r < results; ++r)
    rtf += "{\\fldrslt" + std::string(result) + "}a";
  return rtf + std::string(tail) + "}}}";
}

// Limits of a few kilobytes, so that a test reaches them with a small file.
DocumentLimits SmallLimits(size_t held_bytes, size_t bytes = kMaxDocumentBytes) {
  DocumentLimits limits;
  limits.MaxHeldBytes = held_bytes;
  limits.MaxBytes = bytes;
  return limits;
}

// The work of a read is bounded by its input, whatever the input's shape.
void ExpectExaminedInProportion(const std::string& rtf, const DocumentRead& read, const char* shape,
                                size_t per_byte = kRtfExaminedPerByte) {
  EXPECT_GE(read.Examined, rtf.size() / 2) << shape;
  EXPECT_LE(read.Examined, per_byte * rtf.size()) << shape;
}

TEST(RtfReadCost, AFieldsInstructionIsReadOnceHoweverManyResultsFollowIt) {
  const std::string link = "http://x/" + std::string(2'500, 'a');
  const struct {
    const char* shape;
    std::string result;
    std::string text;
    size_t runs;
  } cases[] = {
      // Results that join into one run: the document holds the link once.
      {"result words", "{\\fldrslt{\\ul link}}", "link", 1},
      {"bare result words", "\\fldrslt x", "x", 1},
      // Results that alternate with bold text: a run each, the link in every other.
      {"results between bold words", "{\\fldrslt a}{\\b b}", "ab", 2},
  };
  for (const auto& c : cases) {
    const size_t results = 2'000;
    const std::string rtf = FieldWithManyResults(2'500, results, c.result);
    const DocumentRead read = ReadRtf(rtf);
    // Reading each result's instruction anew looked at 5 MB, a thousand times the input.
    ExpectExaminedInProportion(rtf, read, c.shape, 3);
    ASSERT_EQ(read.Error, "") << c.shape;
    ASSERT_EQ(read.Document.Paragraphs.size(), 1u) << c.shape;
    const std::vector<RtfRun>& runs = read.Document.Paragraphs[0].Runs;
    if (c.runs == 2) {
      ASSERT_EQ(runs.size(), 2 * results) << c.shape;
      EXPECT_EQ(runs[0].Format.Link, link) << c.shape;
      EXPECT_EQ(runs.back().Text, "b") << c.shape;
      EXPECT_TRUE(runs.back().Format.Bold) << c.shape;
      continue;
    }
    ASSERT_EQ(runs.size(), c.runs) << c.shape;
    EXPECT_EQ(runs[0].Format.Link, link) << c.shape;
    std::string text;
    for (size_t r = 0; r < results; ++r)
      text += c.text;
    EXPECT_EQ(runs[0].Text, text) << c.shape;
  }
  // 2,000 copies of the 2.5 KB link in runs of their own are more than a
  // document of 1 MB may hold, and refused as the limit is passed.
  const std::string rtf = FieldWithManyResults(2'500, 2'000, "{\\fldrslt a}{\\b b}");
  const DocumentRead read = ReadRtf(rtf, "links.rtf", SmallLimits(1 << 20));
  EXPECT_EQ(read.Error, "links.rtf is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());
  EXPECT_LT(read.Examined, rtf.size());
}

TEST(RtfReadCost, AResultInsideTheInstructionEndsIt) {
  // Each result inside the instruction asked for it to be read again, longer
  // by a letter each time; with the quote left open every one was a new link
  // target that the document's limits did not see.
  const struct {
    const char* shape;
    std::string head, tail, link;
  } cases[] = {
      {"closed target", "HYPERLINK \"x\" ", "", "x"},
      {"open quote", "HYPERLINK \"", "\"", "aaaa"},
  };
  for (const auto& c : cases) {
    // Empty results: nothing to show.
    std::string rtf = ResultsInsideTheInstruction(c.head, 4, 3'000, "", c.tail);
    DocumentRead read = ReadRtf(rtf);
    ExpectExaminedInProportion(rtf, read, c.shape, 3);
    EXPECT_EQ(read.Error, "") << c.shape;
    EXPECT_TRUE(read.Document.Paragraphs.empty()) << c.shape;
    // Results with words: they take the instruction as it stood at the first.
    rtf = ResultsInsideTheInstruction(c.head, 4, 3'000, " b", c.tail);
    read = ReadRtf(rtf);
    ExpectExaminedInProportion(rtf, read, c.shape, 3);
    ASSERT_EQ(read.Error, "") << c.shape;
    ASSERT_EQ(read.Document.Paragraphs.size(), 1u) << c.shape;
    const std::vector<RtfRun>& runs = read.Document.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 1u) << c.shape;
    EXPECT_EQ(runs[0].Text, std::string(3'000, 'b')) << c.shape;
    EXPECT_EQ(runs[0].Format.Link, c.link) << c.shape;
  }
  // The same with words in runs of their own, a link each, at a small limit:
  // refused as the limit is passed, and long before the end of the file.
  const std::string rtf =
      ResultsInsideTheInstruction("HYPERLINK \"", 4'000, 3'000, "{\\b b}c", "\"");
  const DocumentRead read = ReadRtf(rtf, "nested.rtf", SmallLimits(256 << 10));
  EXPECT_EQ(read.Error, "nested.rtf is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());
  EXPECT_LT(read.Examined, rtf.size() / 2);
  EXPECT_EQ(ReadRtf(rtf, "nested.rtf").Error, "");
}

TEST(RtfReadCost, EveryTableTheReaderKeepsCountsAgainstWhatADocumentMayHold) {
  // Tables of fonts, colours and link targets that no text uses, each of
  // about 60 KB: read at the program's limits, refused at 32 KB.
  std::string fonts = "{\\rtf1{\\fonttbl", colors = "{\\rtf1{\\colortbl", links = "{\\rtf1 ";
  for (int n = 0; fonts.size() < 60'000; ++n)
    fonts += "{\\f" + std::to_string(n) + " Font number " + std::to_string(n) + ";}";
  while (colors.size() < 60'000)
    colors += "\\red1;;;;;;;;;;";
  for (int n = 0; links.size() < 60'000; ++n)
    links += "{\\field{\\*\\fldinst HYPERLINK \"http://x/" + std::to_string(n) + "\"}{\\fldrslt}}";
  const struct {
    const char* shape;
    std::string rtf;
  } cases[] = {{"fonts", fonts + "}x}"}, {"colours", colors + "}x}"}, {"links", links + "x}"}};
  for (const auto& c : cases) {
    DocumentRead read = ReadRtf(c.rtf, "tables.rtf");
    ExpectExaminedInProportion(c.rtf, read, c.shape);
    ASSERT_EQ(read.Error, "") << c.shape;
    EXPECT_EQ(read.Document.Text(), "x") << c.shape;
    read = ReadRtf(c.rtf, "tables.rtf", SmallLimits(32 << 10));
    EXPECT_EQ(read.Error, "tables.rtf is too large to show.") << c.shape;
    EXPECT_TRUE(read.Document.Paragraphs.empty()) << c.shape;
    EXPECT_LT(read.Examined, c.rtf.size()) << c.shape;
  }
}

TEST(RtfReadCost, EveryShapeExaminesASmallMultipleOfItsBytes) {
  const std::string open(5'000, '{'), close(5'000, '}');
  std::string alternating = "{\\rtf1 ", unicode = "{\\rtf1\\uc2 ", high = "{\\rtf1{\\fonttbl{\\f0 ";
  for (int k = 0; k < 5'000; ++k)
    alternating += k % 2 ? "{\\b0 " : "{\\b ";
  for (int k = 0; k < 2'000; ++k)
    unicode += "\\u-10179\\'3f?\\u-8704 ??\\u8364 x";
  high += std::string(10'000, '\x80') + ";}}\\f0 x";
  const struct {
    const char* shape;
    std::string rtf;
  } cases[] = {
      {"nesting", "{\\rtf1 " + open + "x" + close + "}"},
      {"nested formats", alternating + "x"},
      {"unicode and fallbacks", unicode + "}"},
      {"a font name of three-byte characters", high + "}"},
      {"an instruction of three-byte characters", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"" +
                                                      std::string(10'000, '\x80') +
                                                      "\"}{\\fldrslt x}}}"},
      {"long control words",
       "{\\rtf1 \\" + std::string(10'000, 'b') + " x\\b" + std::string(10'000, '1') + " y}"},
      {"binary data", "{\\rtf1 {\\*\\blipuid\\bin5000 " + std::string(5'000, '{') + "}x}"},
      {"a page of addresses", "{\\rtf1 " +
                                  [] {
                                    std::string page;
                                    for (int k = 0; k < 2'000; ++k)
                                      page += "www.ab.cd ";
                                    return page;
                                  }() +
                                  "}"},
      {"the writer's document", WriteRtf(testing::EveryAttribute())},
  };
  for (const auto& c : cases) {
    const DocumentRead read = ReadRtf(c.rtf);
    EXPECT_EQ(read.Error, "") << c.shape;
    EXPECT_FALSE(read.Document.Paragraphs.empty()) << c.shape;
    EXPECT_LE(read.Examined, kRtfExaminedPerByte * c.rtf.size()) << c.shape;
  }
}

TEST(RtfReadCost, RunsThatRepeatALongFontOrLinkCountAgainstWhatADocumentMayHold) {
  // A 64 KB font name and 64 KB link, each in one run, read at a 1 MB limit.
  const DocumentLimits limits = SmallLimits(1 << 20);
  const std::string long_name(64 << 10, 'F');
  const std::string font_table = "{\\rtf1{\\fonttbl{\\f0 " + long_name + ";}}";
  DocumentRead read = ReadRtf(font_table + "\\f0 x\\f1 y}", "fonts.rtf", limits);
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Paragraphs.at(0).Runs.at(0).Format.Font, long_name);
  read = ReadRtf(FieldWithManyResults(64 << 10, 1, "{\\fldrslt x}"), "links.rtf", limits);
  ASSERT_EQ(read.Error, "");
  // The same in one run more times than the limit has 64 KB: refused.
  const int runs = 17;
  std::string rtf = font_table;
  for (int k = 0; k < runs; ++k)
    rtf += "\\f0 x\\f1 y";
  EXPECT_EQ(ReadRtf(rtf + "}", "fonts.rtf", limits).Error, "fonts.rtf is too large to show.");
  EXPECT_EQ(ReadRtf(rtf + "}", "fonts.rtf").Error, "");
  rtf = FieldWithManyResults(64 << 10, runs, "{\\fldrslt x}{\\b y}");
  EXPECT_EQ(ReadRtf(rtf, "links.rtf", limits).Error, "links.rtf is too large to show.");
  EXPECT_EQ(ReadRtf(rtf, "links.rtf").Error, "");
}

TEST(RtfReadCost, ManySmallRunsOrParagraphsCountAgainstWhatADocumentMayHold) {
  // A file of the largest size that is nothing but paragraph ends would hold
  // far more than a document may.
  EXPECT_GT(kMaxDocumentBytes / 2 * sizeof(RtfParagraph), kMaxHeldBytes);
  // The same at a small limit: 256 KB files that would make tens of
  // thousands of runs or paragraphs, each far larger in memory than the bytes
  // that made it, are refused at 1 MB as soon as it is passed.
  struct Case {
    const char* shape;
    std::string unit;
  } cases[] = {{"paragraphs", "\\\n"}, {"runs", "\\b a\\b0 a"}};
  for (const Case& c : cases) {
    std::string rtf = "{\\rtf1 ";
    while (rtf.size() + c.unit.size() < (256 << 10) - 1)
      rtf += c.unit;
    rtf += "}";
    const DocumentRead read = ReadRtf(rtf, "many.rtf", SmallLimits(1 << 20));
    EXPECT_EQ(read.Error, "many.rtf is too large to show.") << c.shape;
    EXPECT_LT(read.Examined, rtf.size()) << c.shape;
    EXPECT_EQ(ReadRtf(rtf, "many.rtf").Error, "") << c.shape;
  }
  // A breakdown-sized document of short bold and plain runs reads.
  std::string rtf = "{\\rtf1 ";
  for (int line = 0; line < 20'000; ++line)
    rtf += "\\b Wk 3\\b0  Bears 17 \\b Packers\\b0  24\\par ";
  const DocumentRead read = ReadRtf(rtf + "}");
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Paragraphs.size(), 20'000u);
}

TEST(RtfReadLimits, ADocumentPastTheSizeOrDepthIsRefusedWhole) {
  // Size: up to kMaxDocumentBytes bytes are read.
  std::string rtf = "{\\rtf1 x}";
  rtf.resize(kMaxDocumentBytes, ' ');
  DocumentRead read = ReadRtf(rtf, "big.rtf");
  EXPECT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Text(), "x");
  rtf += ' ';
  read = ReadRtf(rtf, "big.rtf");
  EXPECT_EQ(read.Error, "big.rtf is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());
  EXPECT_LE(read.Examined, 5u);  // refused before it is read
  // The same with a size limit the caller sets.
  EXPECT_EQ(ReadRtf("{\\rtf1 12345}", "small.rtf", SmallLimits(kMaxHeldBytes, 12)).Error,
            "small.rtf is too large to show.");
  EXPECT_EQ(ReadRtf("{\\rtf1 1234}", "small.rtf", SmallLimits(kMaxHeldBytes, 12)).Error, "");

  // Depth: the outer group and kMaxRtfDepth - 1 inside it are read; one more
  // is refused, closed or not, whatever comes before it.
  const std::string open(kMaxRtfDepth - 1, '{'), close(kMaxRtfDepth - 1, '}');
  read = ReadRtf("{\\rtf1 a\\par " + open + "x" + close + "}");
  EXPECT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Text(), "a\nx");
  for (const std::string& deeper : {"{\\rtf1 a\\par " + open + "{x}" + close + "}",
                                    "{\\rtf1 a\\par " + open + "{x", "{\\rtf1{\\b " + open + "{"}) {
    read = ReadRtf(deeper, "deep.rtf");
    EXPECT_EQ(read.Error, "deep.rtf is too deeply nested to show.");
    EXPECT_TRUE(read.Document.Paragraphs.empty());
  }
  // The default name, and the writer's documents are far from either limit.
  EXPECT_EQ(ReadRtf("{\\rtf1 " + open + "{{").Error, "The document is too deeply nested to show.");
  EXPECT_EQ(ReadRtf(WriteRtf(testing::EveryAttribute())).Document, testing::EveryAttribute());
  // A depth limit the caller sets.
  DocumentLimits shallow;
  shallow.MaxDepth = 3;
  EXPECT_EQ(ReadRtf("{\\rtf1{{x}}}", "d.rtf", shallow).Error, "");
  EXPECT_EQ(ReadRtf("{\\rtf1{{{x}}}}", "d.rtf", shallow).Error,
            "d.rtf is too deeply nested to show.");
}

TEST(PlainTextLimits, APlainTextPastTheSizeOrWhatItMayHoldIsRefusedAsRtfIs) {
  const std::string lines = "one\r\ntwo\r\n\r\nfour";
  DocumentRead read = ReadPlainText(lines, "notes.txt");
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Document, ReadPlainText(lines));
  EXPECT_LE(read.Examined, 3 * lines.size());
  // Past the size: refused before it is read.
  read = ReadPlainText(lines, "notes.txt", SmallLimits(kMaxHeldBytes, lines.size() - 1));
  EXPECT_EQ(read.Error, "notes.txt is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());
  EXPECT_EQ(read.Examined, 0u);
  // Line ends only: each an empty paragraph, far larger in memory than its
  // byte. 256 KB of them pass 1 MB, and the read stops there.
  const std::string ends(256 << 10, '\n');
  read = ReadPlainText(ends, "ends.txt", SmallLimits(1 << 20));
  EXPECT_EQ(read.Error, "ends.txt is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());
  EXPECT_LT(read.Examined, ends.size());
  read = ReadPlainText(ends, "ends.txt");
  EXPECT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Paragraphs.size(), ends.size() + 1);
  // A file of the largest size that is nothing but line ends would hold more
  // than a document may.
  EXPECT_GT(kMaxDocumentBytes * sizeof(RtfParagraph), kMaxHeldBytes);
  // Long lines count their text.
  const std::string text(600 << 10, 'x');
  EXPECT_EQ(ReadPlainText(text + "\n" + text, "long.txt", SmallLimits(1 << 20)).Error,
            "long.txt is too large to show.");
  EXPECT_EQ(ReadPlainText(text, "long.txt", SmallLimits(1 << 20)).Error, "");
}

}  // namespace
}  // namespace tavex
