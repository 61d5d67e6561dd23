/*
 * Checks how a formula, an array of floats indexed by element, is turned into one line of twenty
 * comma-separated fields and back. Most tests start from the same sample formula, write or parse
 * it, and compare elements through the file order table, since a field's position is not its
 * element index. Reading comes in a strict form that takes a whole line or nothing, and a lenient
 * one that keeps the leading good fields and counts them. The save tests work in a temporary
 * folder and tell a refused name, a failed write and a completed write apart.
 */
#include "formula/formula_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "support/disk_sync_faults.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

// Elements not named here stay 0 through the empty braces, and the expected text relies on that
// for the three zeros before its last field. 0.1 and 1.1 have no exact float form, so they also
// check that the text comes out short.
FormulaArray SampleFormula() {
  FormulaArray f{};
  f[fpHomeFieldAdv] = 2.5f;
  f[fpMinPointDiff] = 1;
  f[fpMaxPointDiff] = 10.5f;
  f[fpOffensePct] = 55;
  f[fpDefensePct] = 45;
  f[fpPassingPct] = 60;
  f[fpRushingPct] = 40;
  f[fpTurnoverValue] = 0.1f;
  f[fpMultiplier] = 1.1f;
  f[fpRollingAverage] = 6;
  f[fpSeparateHomeAway] = 1;
  f[fpDiscardHighLow] = 0;
  f[fpNoLine] = 0;
  f[fpPowerRatings] = 1;
  f[fpHomeOnly] = 31;  // a flag plus ten times a week
  // 170 is week 17 with the flag at 0; 31 above is week 3 with the flag at 1.
  f[fpAwayOnly] = 170;
  f[fpUndersOnly] = 1;
  return f;
}

TEST(FormulaFile, WritesTheTwentyFieldsInFileOrder) {
  EXPECT_EQ(FormulaFileText(SampleFormula()),
            "2.5,1,10.5,1.1,55,45,6,40,60,1,0.1,0,0,1,31,170,0,0,0,1\r\n");
  // With the second argument true, 55.4 is written as 55 and 40.5 as 40, so a half does not go up.
  // Fields such as 2.5 and 1.1 still keep their decimals.
  FormulaArray f = SampleFormula();
  f[fpOffensePct] = 55.4f;
  f[fpRushingPct] = 40.5f;
  EXPECT_EQ(FormulaFileText(f, true),
            "2.5,1,10.5,1.1,55,45,6,40,60,1,0.1,0,0,1,31,170,0,0,0,1\r\n");
}

TEST(FormulaFile, RoundTripsTheStoredElementsOnly) {
  testing::TempFolder folder;
  const auto path = folder.path() / "default.fla";
  FormulaArray written = SampleFormula();
  written[fpSeasonToDate] = 1;
  written[fpCurrentWeek] = 30;
  written[fpTotalsMode] = 1;
  written[fpOtherFactors] = 1;
  ASSERT_EQ(WriteFormulaFile(path, written), "");
  FormulaArray read{};
  // A value unlike the 30 in the written formula shows that reading neither loads nor clears an
  // element the file does not store.
  read[fpCurrentWeek] = 7;
  ASSERT_TRUE(ReadFormulaFile(path, read));
  for (int element : kFormulaFileOrder)
    EXPECT_EQ(read[element], written[element]) << element;
  EXPECT_EQ(read[fpSeasonToDate], 0);
  EXPECT_EQ(read[fpCurrentWeek], 7);
  EXPECT_EQ(read[fpTotalsMode], 0);
}

TEST(FormulaFile, ReadsLooseNumbersAndRejectsBadFiles) {
  FormulaArray f{};
  ASSERT_TRUE(ParseFormulaText(" .5 , 1,2,1, 55,45,0,40,60,0,-0.5,0,0,0,0,0,0,0,0,0", f));
  EXPECT_EQ(f[fpHomeFieldAdv], 0.5f);
  EXPECT_EQ(f[fpOffensePct], 55.0f);
  EXPECT_EQ(f[fpTurnoverValue], -0.5f);

  // The second bad text has nineteen good numbers before "abc", so the array stays equal only if
  // nothing is stored until all fields have parsed.
  const FormulaArray before = f;
  EXPECT_FALSE(ParseFormulaText("1,2,3", f));
  EXPECT_FALSE(ParseFormulaText("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,abc", f));
  EXPECT_FALSE(ParseFormulaText("", f));
  EXPECT_EQ(f, before);
  EXPECT_FALSE(ReadFormulaFile("/nonexistent/none.fla", f));
}

TEST(FormulaFile, LenientReadTakesTheLeadingFieldsAndCountsThem) {
  const struct {
    const char* text;
    int count;
    // True when reading stopped at a field that is no usable number: "x", nothing between two
    // commas, or 1e39, which is beyond a float's range. Text that simply ends early gives false.
    bool bad_field;
  } cases[] = {
      {"3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n", 20, false},
      {"2,3,7,1.1,40,60,6,40,60,0,2,0\r\n", 12, false},
      {"2,3,x,1.1", 2, true},
      {"2,3,,1.1", 2, true},
      {"2,3,1e39", 2, true},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    FormulaArray f{};
    // No case contains -7, so an element still holding it was not written.
    f.fill(-7);
    const FormulaFieldsRead read = ParseFormulaFields(c.text, f);
    EXPECT_EQ(read.count, c.count) << c.text;
    EXPECT_EQ(read.bad_field, c.bad_field) << c.text;
    for (int position = 0; position < 20; ++position) {
      const int element = kFormulaFileOrder[position];
      if (position < c.count)
        EXPECT_NE(f[element], -7) << c.text << " position " << position + 1;
      else
        EXPECT_EQ(f[element], -7) << c.text << " position " << position + 1;
    }
  }
}

TEST(FormulaFile, AShortFileSetsItsElementsAndLeavesTheOthers) {
  testing::TempFolder folder;
  std::ofstream(folder.path() / "short.fla", std::ios::binary)
      << "2,3,7,1.1,40,60,6,40,60,0,2,0\r\n";
  FormulaArray f{};
  const auto read = ReadFormulaFields(folder.path() / "short.fla", f);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 12);
  EXPECT_EQ(f[fpHomeFieldAdv], 2);
  EXPECT_EQ(f[fpMultiplier], 1.1f);
  EXPECT_EQ(f[fpRollingAverage], 6);
  EXPECT_EQ(f[fpTurnoverValue], 2);
  for (int element = 16; element <= 23; ++element)
    EXPECT_EQ(f[element], 0) << element;
  // The strict reader refuses the same file.
  EXPECT_FALSE(ReadFormulaFile(folder.path() / "short.fla", f));
  // A missing file gives no result at all, rather than a count of 0.
  EXPECT_FALSE(ReadFormulaFields(folder.path() / "missing.fla", f));
}

// The ending is compared with its case, so "x.FLA" gains a second extension, while ".fla" alone
// already ends in it.
TEST(FormulaFile, TypedNamesGetTheExtensionUnlessTheyEndInIt) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {{"x", "x.fla"},
               {"x.FLA", "x.FLA.fla"},
               {"a.fla", "a.fla"},
               {"my.test", "my.test.fla"},
               {".fla", ".fla"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormulaFileName(c.typed), c.file) << c.typed;
}

// Only the exact names "." and ".." are refused for their dots; "..fla" is an ordinary name.
TEST(FormulaFileName, APlainFileNameHasNoFolder) {
  for (const char* plain : {"best.fla", "x", "a b.fla", "..fla"})
    EXPECT_TRUE(IsPlainFileName(plain)) << plain;
  for (const char* not_plain : {"", ".", "..", "../x.fla", "/tmp/x.fla", "sub/x.fla"})
    EXPECT_FALSE(IsPlainFileName(not_plain)) << not_plain;
}

// A user's Save: a name that cannot be a written file of the folder is a bad
// name; a write that fails says why; a file whose folder was not flushed is
// saved, with that said.
TEST(SaveFormulaFile, BadNamesFailuresAndAFolderNotFlushed) {
  testing::TempFolder folder;
  const FormulaArray formula = SampleFormula();
  // Four characters are left for ".fla", so longest + ".fla" is exactly at the limit and longest +
  // "y.fla" is one past it.
  const std::string longest(kLongestAtomicWriteName - 4, 'x');
  for (const std::string& bad :
       {std::string(), std::string(".."), std::string("sub/x.fla"), longest + "y.fla"}) {
    const FormulaSaved outcome = SaveFormulaFile(folder.path(), bad, formula);
    EXPECT_TRUE(outcome.bad_name) << bad.size();
    EXPECT_FALSE(outcome.saved) << bad.size();
  }
  FormulaArray back{};
  for (const std::string& name : {std::string("best.fla"), longest + ".fla"}) {
    const FormulaSaved outcome = SaveFormulaFile(folder.path(), name, formula);
    EXPECT_FALSE(outcome.bad_name);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.error, "");
    ASSERT_TRUE(ReadFormulaFile(folder.path() / name, back)) << name.size();
    EXPECT_EQ(back, formula);
  }
  // A folder of that name stands where the file would go.
  std::filesystem::create_directory(folder.path() / "taken.fla");
  FormulaSaved outcome = SaveFormulaFile(folder.path(), "taken.fla", formula);
  EXPECT_FALSE(outcome.bad_name);
  EXPECT_FALSE(outcome.saved);
  EXPECT_NE(outcome.error, "");
  // The file written, its folder not flushed.
  testing::DiskSyncFaults sync;
  // Set only now, so the saves above run without the fault. A caller must test saved, not error,
  // to learn whether the file exists: here both are set.
  sync.FailFolders(EIO);
  outcome = SaveFormulaFile(folder.path(), "flush.fla", formula);
  EXPECT_TRUE(outcome.saved);
  EXPECT_NE(outcome.error, "");
  ASSERT_TRUE(ReadFormulaFile(folder.path() / "flush.fla", back));
  EXPECT_EQ(back, formula);
}

// A name that holds a character that does not show, or one that turns the
// text after it around, would show as another name in the list and on the
// band: refused with the character by its code, and nothing is written.
TEST(SaveFormulaFile, ANameWithACharacterThatDoesNotShowIsRefusedByCode) {
  testing::TempFolder folder;
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"rtl\u202Egnp.fla", "\"rtl<U+202E>gnp.fla\""},
      {"my\u2066form.fla", "\"my<U+2066>form.fla\""},
      {"zero\u200Bwidth.fla", "\"zero<U+200B>width.fla\""},
      {"tab\tbed.fla", "\"tab<U+0009>bed.fla\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string refusal =
        std::string("A formula's name may not hold a character that does not show: ") + c.shown;
    EXPECT_EQ(RefuseFormulaName(c.name), refusal);
    const FormulaSaved outcome = SaveFormulaFile(folder.path(), c.name, SampleFormula());
    EXPECT_TRUE(outcome.bad_name);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, refusal);
    EXPECT_EQ(BadFormulaNameText(outcome, "Bad."), "Bad.\r\n" + refusal);
  }
  // Refusal comes before any file is created, so not even a partial one remains.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  // Letters of any script are names as any other.
  for (const char* name : {"caf\u00E9.fla", "\u05E9\u05DD.fla"}) {
    // An empty string means the name is accepted. The Hebrew letters run right to left by nature,
    // yet they show, unlike the U+202E mark refused above.
    EXPECT_EQ(RefuseFormulaName(name), "") << name;
    EXPECT_TRUE(SaveFormulaFile(folder.path(), name, SampleFormula()).saved) << name;
  }
}

}  // namespace
}  // namespace tavex
