/*
 * Checks that the engine's plain-text breakdown turns into an RTF page without losing a line, and
 * that the page survives a save and a read. The text comes from an engine run over 2001, so a
 * change in the engine's layout shows here too. BreakdownDocument makes one paragraph a line and
 * styles it by position: the first two bold, the second also underlined. SaveBreakdown writes the
 * page into a folder and reports a failure through its error string and an empty path.
 */
#include "formulas/breakdown_document.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/formula_log.h"
#include "engine/kv_predict.h"
#include "platform/file_io.h"

namespace tavex {
namespace {

const ColorRgb kThemeColor{0x80, 0x00, 0x40};

// The engine's breakdown of one formula over weeks 1 to 17 of 2001.
std::string Breakdown2001() {
  testing::TempFolder folder;
  Session session;
  testing::LoadRealSeasons(session, folder, 2001, 1);
  FormulaArray f{};
  f[fpHomeFieldAdv] = 2;
  f[fpMaxPointDiff] = 30;
  f[fpOffensePct] = f[fpDefensePct] = 50;
  f[fpPassingPct] = 60;
  f[fpRushingPct] = 40;
  f[fpTurnoverValue] = 1;
  f[fpMultiplier] = 1;
  f[fpRollingAverage] = 2;
  // The two ends differ in the week alone, so the grid holds a single formula and the run covers
  // weeks 1 to 17. The element is the week's position + 1.
  FormulaArray from = f, to = f;
  from[fpCurrentWeek] = static_cast<float>(WeekIndexOf(session.Arrays, 2001, 1) + 1);
  to[fpCurrentWeek] = static_cast<float>(WeekIndexOf(session.Arrays, 2001, 17) + 1);
  session.Formula.FormulaParams = from;
  KvPredict engine(session.Arrays, session.Formula);
  std::string breakdown;
  engine.Progress = [&](FormulaRecord&, FormulaRecord&, const std::string&,
                        const std::string& text) {
    // Progress may come without a text, so the last one that is not empty is kept as the finished
    // breakdown.
    if (!text.empty()) breakdown = text;
  };
  engine.TestFormulas(false, 0, 0, from, to, false, {}, true, false);
  return breakdown;
}

TEST(BreakdownDocument, TheEngineBreakdownOf2001ReadsBackEqual) {
  const std::string breakdown = Breakdown2001();
  ASSERT_TRUE(breakdown.starts_with(BreakdownHeading()));
  ASSERT_NE(breakdown.find("17 of 2001"), std::string::npos);

  const RtfDocument page = BreakdownDocument(breakdown, kThemeColor);
  // Three heading lines and one row a week, as the text has them.
  ASSERT_EQ(page.Paragraphs.size(), 20u);
  std::string text;
  for (const RtfParagraph& p : page.Paragraphs)
    text += p.Text() + "\r\n";
  EXPECT_EQ(text, breakdown);
  for (size_t i = 0; i < page.Paragraphs.size(); ++i) {
    const RtfParagraph& p = page.Paragraphs[i];
    // The third line is empty and has a paragraph without runs, so code that reads the first run
    // must check for one.
    EXPECT_EQ(p.Runs.size(), i == 2 ? 0u : 1u) << i;
    for (const RtfRun& r : p.Runs) {
      EXPECT_EQ(r.Format.Font, "Courier New");
      EXPECT_EQ(r.Format.Color, kThemeColor);
      EXPECT_EQ(r.Format.Bold, i < 2) << i;
      EXPECT_EQ(r.Format.Underline, i == 1) << i;
      EXPECT_FALSE(r.Format.Italic || r.Format.Strike || r.Format.Highlight || r.Format.Protected);
    }
  }

  testing::TempFolder folder;
  // Filled beforehand so that the check below proves SaveBreakdown clears it on success.
  std::string error = "unset";
  const auto path = SaveBreakdown(folder.path(), page, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(path, folder.path() / "Breakdown.rtf");
  const DocumentRead back = ReadRtf(ReadFileBytes(path).value_or(""));
  EXPECT_EQ(back.Error, "");
  EXPECT_EQ(back.Document, page);
}

TEST(BreakdownDocument, ShortAndOddTexts) {
  EXPECT_TRUE(BreakdownDocument("", kThemeColor).Paragraphs.empty());
  // One line without a line end; lone CR or LF also end lines.
  const RtfDocument one = BreakdownDocument("Weekly", kThemeColor);
  ASSERT_EQ(one.Paragraphs.size(), 1u);
  EXPECT_TRUE(one.Paragraphs[0].Runs[0].Format.Bold);
  // A CR LF pair counts as one line end, so the text gives a, b, c and an empty paragraph; the
  // final line end adds no fifth.
  const RtfDocument mixed = BreakdownDocument("a\nb\rc\r\n\r\n", kThemeColor);
  ASSERT_EQ(mixed.Paragraphs.size(), 4u);
  EXPECT_EQ(mixed.Text(), "a\nb\nc\n");
  EXPECT_FALSE(mixed.Paragraphs[2].Runs[0].Format.Bold);

  testing::TempFolder folder;
  std::string error;
  // The folder is not created on demand: the save fails with an empty path and an error.
  EXPECT_TRUE(SaveBreakdown(folder.path() / "missing", one, error).empty());
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace tavex
