#include "components/rtf_reader.h"

#include <gtest/gtest.h>

#include <chrono>

#include "components/rtf_writer.h"
#include "support/rtf_documents.h"

namespace tavex {
namespace {

using Clock = std::chrono::steady_clock;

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

TEST(RtfReadCost, AFieldsInstructionIsReadOnceHoweverManyResultsFollowIt) {
  const std::string link = "http://x/" + std::string(250'000, 'a');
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
    const size_t results = 20'000;
    const std::string rtf = FieldWithManyResults(250'000, results, c.result);
    const auto start = Clock::now();
    const RtfReadResult read = ReadRtf(rtf);
    const auto took = Clock::now() - start;
    if (c.runs == 2) {
      // 10,000 copies of a 250 KB link are more than the document may hold.
      EXPECT_EQ(read.Error, "The document is too large to show.") << c.shape;
      EXPECT_TRUE(read.Document.Paragraphs.empty()) << c.shape;
    } else {
      ASSERT_EQ(read.Error, "") << c.shape;
      ASSERT_EQ(read.Document.Paragraphs.size(), 1u) << c.shape;
      const std::vector<RtfRun>& runs = read.Document.Paragraphs[0].Runs;
      ASSERT_EQ(runs.size(), c.runs) << c.shape;
      EXPECT_EQ(runs[0].Format.Link, link) << c.shape;
      std::string text;
      for (size_t r = 0; r < results; ++r)
        text += c.text;
      EXPECT_EQ(runs[0].Text, text) << c.shape;
    }
    // Reading each result's instruction anew took minutes.
    EXPECT_LT(took, std::chrono::seconds(1)) << c.shape;
  }
}

TEST(RtfReadCost, RunsThatRepeatALongFontOrLinkCountAgainstWhatADocumentMayHold) {
  // A 1 MB font name and 1 MB link, each in one run, read.
  const std::string long_name(1 << 20, 'F');
  const std::string font_table = "{\\rtf1{\\fonttbl{\\f0 " + long_name + ";}}";
  RtfReadResult read = ReadRtf(font_table + "\\f0 x\\f1 y}");
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Paragraphs.at(0).Runs.at(0).Format.Font, long_name);
  read = ReadRtf(FieldWithManyResults(1 << 20, 1, "{\\fldrslt x}"));
  ASSERT_EQ(read.Error, "");
  // The same in one run more than kMaxRtfHeldBytes has megabytes.
  const int runs = static_cast<int>(kMaxRtfHeldBytes >> 20) + 1;
  std::string rtf = font_table;
  for (int k = 0; k < runs; ++k)
    rtf += "\\f0 x\\f1 y";
  EXPECT_EQ(ReadRtf(rtf + "}", "fonts.rtf").Error, "fonts.rtf is too large to show.");
  EXPECT_EQ(ReadRtf(FieldWithManyResults(1 << 20, runs, "{\\fldrslt x}{\\b y}"), "links.rtf").Error,
            "links.rtf is too large to show.");
}

TEST(RtfReadCost, ManySmallRunsOrParagraphsCountAgainstWhatADocumentMayHold) {
  // Files under kMaxDocumentBytes that would make tens of millions of runs or
  // paragraphs, each far larger in memory than the bytes that made it.
  struct Case {
    const char* shape;
    std::string unit;
  } cases[] = {{"paragraphs", "\\\n"}, {"runs", "\\b a\\b0 a"}};
  for (const Case& c : cases) {
    std::string rtf = "{\\rtf1 ";
    while (rtf.size() + c.unit.size() < kMaxDocumentBytes - 1)
      rtf += c.unit;
    EXPECT_EQ(ReadRtf(rtf + "}", "many.rtf").Error, "many.rtf is too large to show.") << c.shape;
  }
  // A breakdown-sized document of short bold and plain runs reads.
  std::string rtf = "{\\rtf1 ";
  for (int line = 0; line < 20'000; ++line)
    rtf += "\\b Wk 3\\b0  Bears 17 \\b Packers\\b0  24\\par ";
  const RtfReadResult read = ReadRtf(rtf + "}");
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Paragraphs.size(), 20'000u);
}

TEST(RtfReadLimits, ADocumentPastTheSizeOrDepthIsRefusedWhole) {
  // Size: up to kMaxDocumentBytes bytes are read.
  std::string rtf = "{\\rtf1 x}";
  rtf.resize(kMaxDocumentBytes, ' ');
  RtfReadResult read = ReadRtf(rtf, "big.rtf");
  EXPECT_EQ(read.Error, "");
  EXPECT_EQ(read.Document.Text(), "x");
  rtf += ' ';
  read = ReadRtf(rtf, "big.rtf");
  EXPECT_EQ(read.Error, "big.rtf is too large to show.");
  EXPECT_TRUE(read.Document.Paragraphs.empty());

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
}

}  // namespace
}  // namespace tavex
