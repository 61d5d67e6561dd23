/*
 * Saves the controls of the Test Formula window as one comma-separated line of 46 fields and loads
 * them back, checking the text, the refusals and the file errors. The fixture prepares the loaded
 * controls and the lists that turn teams and weeks into positions. Changed gives a second set of
 * controls, so loading one set over the other shows what was really restored. Results come back as
 * a text, empty when there is nothing to report, and a refused load must leave the controls as
 * they were.
 */
#include "formulas/test_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/engine_fixture.h"
#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "season/team_tables.h"
#include "support/disk_sync_faults.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

// The Test Formula window right after its load, 2000 and 2001 loaded, with
// bench.fla current and "Wk 17 of 2001" selected.
class TemplateTest : public testing::Real2000And2001Test {
 protected:
  void SetUp() override {
    FormulaArray bench{};
    ASSERT_TRUE(ParseFormulaText("3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0", bench));
    // WeekIndexOf counts from 0 and the formula's week from 1: week 17 of 2001 is position 37 and
    // is stored as 38. DefaultWeekRange gives list positions again, here 21 and 37.
    bench[fpCurrentWeek] = static_cast<float>(WeekIndexOf(session_->Arrays, 2001, 17) + 1);
    // Both ends of a range start with the formula's value, which is why the saved line below
    // repeats the same nine numbers.
    SetRangeBoxes(bench, '.', loaded_);
    const auto [start, end] = DefaultWeekRange(session_->Arrays, bench[fpCurrentWeek]);
    loaded_.CboStartWeek = start;
    loaded_.CboEndWeek = end;
    lists_.week_count = static_cast<int>(session_->Arrays.WeekLabels.size());
    lists_.newest_first_week = session_->Arrays.YearFirstWeek[0];
    // A template keeps a team as its position in this list, so the order matters: 31 sorted names
    // have the positions 0 to 30, and -1 stands for "None".
    for (int team = 1; team <= 31; ++team)
      lists_.teams.push_back(TeamNameOf(team, 2001, false));
    std::sort(lists_.teams.begin(), lists_.teams.end());
  }

  // Controls that differ from the loaded window in every field.
  TestControls Changed() const {
    TestControls c;
    c.txtrola = {"5", "9"};
    // Low boxes get 1 to 9 and high boxes 10.5 to 90.5, so a swapped row or a swapped end would
    // show in the line.
    for (int row = 1; row <= 9; ++row) {
      c.Text1[row] = std::to_string(row);
      c.Text2[row] = std::to_string(row * 10) + ".5";
    }
    c.chkUsePowerRatings = c.chkDonTUseLine = c.chkSeparateHomeAway = c.chkDiscardHighLow = 1;
    // Home stays 0 next to chkAway at 1, so the two fields can be told apart in the saved line.
    c.chkAway = c.chkDog = c.chkFast = c.chkLinear = c.chkLimitWeek = c.chkSingle = 1;
    c.cboLimitStart = 3;
    c.cboLimitEnd = 12;
    c.Combo1 = "Giants";
    c.Combo2 = "Packers";
    c.ChkSaveFormulas = 1;
    c.txtUnitLower = "10";
    c.txtUnitUpper = "abc";  // criteria are kept as typed
    c.txtPercentLower = "65";
    c.txtPercentUpper = "";
    c.SortByW = true;
    c.CboStartWeek = 3;
    c.CboEndWeek = 40;
    c.txtMin = "60";
    return c;
  }

  TestControls loaded_;
  TemplateLists lists_;
};

// Lets two sets of controls be compared by what a template keeps of them. The returned line still
// ends in its line break. The check is an EXPECT because the ASSERT macros work only in functions
// that return void.
std::string FieldsOf(const TestControls& c, const TemplateLists& lists, char separator) {
  std::string error;
  const std::string line = TemplateLine(c, lists, separator, error);
  EXPECT_EQ(error, "");
  return line;
}

TEST_F(TemplateTest, SavedLineOfTheLoadedWindow) {
  testing::TempFolder out;
  const auto path = out.path() / TemplateFileName("Default");
  ASSERT_EQ(WriteTemplateFile(path, loaded_, lists_, '.'), "");
  EXPECT_EQ(path.filename(), "Default.ftp");
  // Two rolling averages come first, then nine low and nine high values and the check boxes. The
  // 0,20 is the full span of the 21 weeks of the limit, and -1,-1 are the two team boxes on
  // "None". The criteria, the sort pair, the week range and the minimum number of games close the
  // line.
  EXPECT_EQ(*ReadFileBytes(path),
            "4,4,1,10,3,50,50,40,60,1,1,1,10,3,50,50,40,60,1,1,0,0,0,0,0,0,0,0,0,0,0,0,20,0,-1,-1,"
            "0,0,100,0,100,True,False,21,37,0\r\n");
}

TEST_F(TemplateTest, LoadingRestoresEveryControl) {
  testing::TempFolder out;
  const auto path = out.path() / "mine.ftp";
  const TestControls changed = Changed();
  ASSERT_EQ(WriteTemplateFile(path, changed, lists_, '.'), "");
  // 15 and 19 are the positions of Giants and Packers. SortByW is one flag but fills two fields:
  // False,True here and True,False for the loaded window.
  EXPECT_EQ(*ReadFileBytes(path),
            "5,9,1,2,3,4,5,6,7,8,9,10.5,20.5,30.5,40.5,50.5,60.5,70.5,80.5,90.5,1,1,1,1,0,1,0,1,1,"
            "1,1,3,12,1,15,19,1,10,abc,65,,False,True,3,40,60\r\n");
  TestControls c = loaded_;
  ASSERT_EQ(ReadTemplateFile(path, lists_, '.', c), "");
  EXPECT_EQ(FieldsOf(c, lists_, '.'), FieldsOf(changed, lists_, '.'));
  EXPECT_EQ(c.Combo1, "Giants");
  EXPECT_EQ(c.Combo2, "Packers");
  EXPECT_TRUE(c.SortByW);

  // And back to the loaded window, "None" in the team boxes included.
  ASSERT_EQ(WriteTemplateFile(path, loaded_, lists_, '.'), "");
  // c still holds the changed values, so this load must also clear boxes and teams that the first
  // one set.
  ASSERT_EQ(ReadTemplateFile(path, lists_, '.', c), "");
  EXPECT_EQ(FieldsOf(c, lists_, '.'), FieldsOf(loaded_, lists_, '.'));
  EXPECT_EQ(c.Combo1, "None");
  EXPECT_FALSE(c.SortByW);
}

// Each text box of the window left empty in turn, the first and the last
// included: 46 fields, loaded back into the same boxes.
TEST_F(TemplateTest, EveryBoxLeftEmptyLoadsBack) {
  std::vector<std::string*> boxes;
  TestControls c = Changed();
  // The pointers lead into this c. The loop assigns a fresh Changed() to it instead of declaring a
  // new variable, so they stay good for each round.
  boxes = {&c.txtrola[0], &c.txtrola[1]};
  for (int row = 1; row <= 9; ++row)
    boxes.push_back(&c.Text1[row]);
  for (int row = 1; row <= 9; ++row)
    boxes.push_back(&c.Text2[row]);
  for (std::string* box :
       {&c.txtUnitLower, &c.txtUnitUpper, &c.txtPercentLower, &c.txtPercentUpper, &c.txtMin})
    boxes.push_back(box);
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    c = Changed();
    *boxes[i] = "";
    const std::string line = FieldsOf(c, lists_, '.');
    // A dropped empty field would shift the ones after it; 45 commas show that all 46 are there.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), kTemplateFields - 1);
    TestControls back = loaded_;
    // The last two characters are the line break, which is cut off before parsing.
    ASSERT_EQ(ParseTemplateLine(line.substr(0, line.size() - 2), lists_, '.', back), "");
    EXPECT_EQ(FieldsOf(back, lists_, '.'), line);
    EXPECT_EQ(*boxes[i], "");
  }
  // All of them at once.
  for (std::string* box : boxes)
    *box = "";
  const std::string line = FieldsOf(c, lists_, '.');
  // Twenty empty fields leave twenty commas, and the check boxes start right behind them at field
  // 20.
  EXPECT_EQ(line.rfind(std::string(20, ',') + "1,1,1,1,", 0), 0u) << line;
  TestControls back = loaded_;
  ASSERT_EQ(ParseTemplateLine(line.substr(0, line.size() - 2), lists_, '.', back), "");
  EXPECT_EQ(FieldsOf(back, lists_, '.'), line);
}

TEST_F(TemplateTest, EmptyBoxesKeepTheirFieldsFirstAndLastToo) {
  testing::TempFolder out;
  const auto path = out.path() / "empty.ftp";
  // An empty first box makes the line start with a comma and an empty last one makes it end with
  // one, which are the places where trimming or splitting could lose a field.
  for (const auto& [first, last] : {std::pair{"", ""}, std::pair{"", "4"}, std::pair{"2", ""}}) {
    TestControls emptied = Changed();
    emptied.txtrola[0] = first;
    emptied.Text1[5] = "";
    emptied.txtMin = last;
    ASSERT_EQ(WriteTemplateFile(path, emptied, lists_, '.'), "");
    const std::string line = ReadFileBytes(path).value_or("");
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), kTemplateFields - 1) << line;
    TestControls c = loaded_;
    ASSERT_EQ(ReadTemplateFile(path, lists_, '.', c), "") << line;
    // Compares the controls themselves, which is stricter than comparing their saved lines.
    EXPECT_EQ(c, emptied) << line;
  }
}

TEST_F(TemplateTest, WeekPositionsBeyondTheListsAreClamped) {
  // 42 weeks loaded: the last position is 41; the newest season starts at 21.
  const struct {
    int start, end;
    int start_now, end_now;
  } cases[] = {
      {3, 40, 3, 40}, {41, 41, 21, 41}, {60, 60, 21, 41}, {40, 20, 40, 20}, {-1, -1, -1, -1}};
  for (const auto& k : cases) {
    TestControls saved = loaded_;
    saved.CboStartWeek = k.start;
    saved.CboEndWeek = k.end;
    TestControls c = Changed();
    // The line goes in with its line break, which the parser accepts at the end.
    ASSERT_EQ(ParseTemplateLine(FieldsOf(saved, lists_, '.'), lists_, '.', c), "");
    EXPECT_EQ(c.CboStartWeek, k.start_now) << k.start;
    EXPECT_EQ(c.CboEndWeek, k.end_now) << k.end;
  }
}

TEST_F(TemplateTest, BadLinesAreRefusedWithNothingChanged) {
  const std::string good = FieldsOf(loaded_, lists_, '.');
  // Splits the good line, replaces one field counted from 0, and joins the parts without the line
  // break. The empty-line test in the join would drop a comma if the first field were empty; here
  // it is "4".
  auto with_field = [&](int field, const std::string& value) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = good.find(',', start)) != std::string::npos; start = comma + 1)
      parts.push_back(good.substr(start, comma - start));
    parts.push_back(good.substr(start, good.size() - 2 - start));
    parts[field] = value;
    std::string line;
    for (const auto& p : parts)
      line += (line.empty() ? "" : ",") + p;
    return line;
  };
  // Messages count fields from 1, so with_field(20) is reported as field 21. Team positions end at
  // 30 and may be -1 but not -2. A week position below -1 is refused, although one that is too
  // high is clamped.
  const struct {
    std::string line;
    const char* says;
  } cases[] = {
      {"", "holds 1 field;"},
      {"4,4,1,10", "holds 4 fields"},
      {good.substr(0, good.size() - 2) + ",7", "holds 47 fields"},
      {with_field(20, "x"), "Field 21 (\"Use Power Ratings\") holds \"x\", not a whole number."},
      {with_field(24, "2"), "Field 25 (\"Home\") holds \"2\", not 0 or 1."},
      {with_field(31, "21"), "Field 32 (\"Only Test From\") holds \"21\", a position"},
      {with_field(34, "31"), "Field 35 (\"Home Team\") holds \"31\", a position"},
      {with_field(35, "-2"), "Field 36 (\"Away Team\") holds \"-2\", a position"},
      {with_field(41, "maybe"), "Field 42 (\"Unit Win\") holds \"maybe\", not True or False."},
      {with_field(43, "-3"), "Field 44 (\"Run from\") holds \"-3\", a position"},
  };
  for (const auto& k : cases) {
    // Some bad fields stand late in the line, so the parser must check the whole line before it
    // changes a control.
    TestControls c = Changed();
    const std::string error = ParseTemplateLine(k.line, lists_, '.', c);
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
    EXPECT_EQ(FieldsOf(c, lists_, '.'), FieldsOf(Changed(), lists_, '.'));
  }
  // A last field, blanks around the line and the other list ends are fine.
  TestControls c;
  EXPECT_EQ(ParseTemplateLine("  " + with_field(34, "30") + "  ", lists_, '.', c), "");
  EXPECT_EQ(c.Combo1, lists_.teams[30]);
  // The sort fields also take 0 in place of False.
  EXPECT_EQ(ParseTemplateLine(with_field(41, "0"), lists_, '.', c), "");
}

TEST_F(TemplateTest, ACommaInABoxIsRefusedAndNamed) {
  testing::TempFolder out;
  const auto path = out.path() / "x.ftp";
  TestControls c = loaded_;
  // With a period as separator the comma would split this box into two fields. The message names
  // the box, and "(to)" marks the high end of the range.
  c.Text2[9] = "1,2";
  const std::string error = WriteTemplateFile(path, c, lists_, '.');
  EXPECT_NE(error.find("\"Pred. Score Mult. (to)\""), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  // What else would not come back as typed.
  const struct {
    // A pointer to member cannot name an element of txtrola, so null selects its first box.
    std::string TestControls::*box;  // none: the first box, "Rolling Average"
    const char* text;
    char separator;
    const char* says;
  } cases[] = {
      {&TestControls::txtMin, "6\r\n0", '.', "\"Minimum number of games played\" holds a line"},
      {nullptr, " 3", '.', "\"Rolling Average\" starts with a blank"},
      {&TestControls::txtMin, "60 ", '.', "\"Minimum number of games played\" ends with"},
      {&TestControls::txtPercentLower, "65.5", ',', "\"A Winning % between\" holds a \".\""},
  };
  // The first three texts would be broken or trimmed on loading. "65.5" under a decimal comma
  // would come back as "65,5", because a period in the file is turned into the separator in use.
  for (const auto& k : cases) {
    c = loaded_;
    (k.box ? c.*k.box : c.txtrola[0]) = k.text;
    const std::string refused = WriteTemplateFile(path, c, lists_, k.separator);
    EXPECT_NE(refused.find(k.says), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // Blanks inside the line are kept.
  c = loaded_;
  // Loading trims the line as a whole, so a blank before the last box or after the first one lies
  // inside the line and survives.
  c.txtMin = " 60";
  c.txtrola[0] = "4 ";
  ASSERT_EQ(WriteTemplateFile(path, c, lists_, '.'), "");
  TestControls back = Changed();
  ASSERT_EQ(ReadTemplateFile(path, lists_, '.', back), "");
  EXPECT_EQ(back.txtMin, " 60");
  EXPECT_EQ(back.txtrola[0], "4 ");
}

TEST_F(TemplateTest, UnderADecimalCommaTheFileKeepsAPeriod) {
  testing::TempFolder out;
  const auto path = out.path() / "comma.ftp";
  TestControls c = loaded_;
  // The comma is the decimal separator here, so it is written as a period and not refused as a
  // field separator.
  c.Text1[9] = "0,8";
  c.Text2[9] = "1,2";
  ASSERT_EQ(WriteTemplateFile(path, c, lists_, ','), "");
  const std::string line = *ReadFileBytes(path);
  EXPECT_NE(line.find(",0.8,"), std::string::npos) << line;
  EXPECT_NE(line.find(",1.2,"), std::string::npos) << line;
  TestControls back = Changed();
  ASSERT_EQ(ReadTemplateFile(path, lists_, ',', back), "");
  EXPECT_EQ(back.Text1[9], "0,8");
  EXPECT_EQ(back.Text2[9], "1,2");
  // The same file read under a decimal period gives "0.8", so a template can move between the two
  // settings.
  TestControls period = Changed();
  ASSERT_EQ(ReadTemplateFile(path, lists_, '.', period), "");
  EXPECT_EQ(period.Text1[9], "0.8");
}

TEST_F(TemplateTest, FilesThatCannotBeReadOrWrittenSaySo) {
  testing::TempFolder out;
  TestControls c = Changed();
  const std::string read = ReadTemplateFile(out.path() / "none.ftp", lists_, '.', c);
  EXPECT_NE(read.find("none.ftp"), std::string::npos) << read;
  EXPECT_EQ(FieldsOf(c, lists_, '.'), FieldsOf(Changed(), lists_, '.'));
  // Only the first line counts: the message speaks of 3 fields, not of 5.
  std::ofstream(out.path() / "short.ftp", std::ios::binary) << "1,2,3\r\n4,5\r\n";
  const std::string bad = ReadTemplateFile(out.path() / "short.ftp", lists_, '.', c);
  EXPECT_NE(bad.find("holds 3 fields"), std::string::npos) << bad;
  // The folder "no" does not exist, and saving reports that instead of creating it.
  EXPECT_NE(WriteTemplateFile(out.path() / "no" / "x.ftp", c, lists_, '.'), "");
}

// A template named with a character that does not show is named by its code.
TEST_F(TemplateTest, MessagesNameATemplateByTheCodesOfItsName) {
  testing::TempFolder out;
  std::ofstream(out.path() / "rtl\u202Eptf.ftp", std::ios::binary) << "1,2,3\r\n";
  TestControls c = Changed();
  // Three ways to fail: a file that is not there, one with too few fields, and a folder that is
  // not there. Each message has to spell out the name.
  const std::string said[] = {
      ReadTemplateFile(out.path() / "none\u200B.ftp", lists_, '.', c),
      ReadTemplateFile(out.path() / "rtl\u202Eptf.ftp", lists_, '.', c),
      WriteTemplateFile(out.path() / "no\u2066" / "x.ftp", c, lists_, '.'),
  };
  // U+200B has no width, and U+202E and U+2066 change the direction of the text, so shown raw they
  // would make a name look like another. The last case has the character in the folder's name.
  const char* shown[] = {"none<U+200B>.ftp", "rtl<U+202E>ptf.ftp", "no<U+2066>/"};
  for (size_t i = 0; i < std::size(said); ++i) {
    EXPECT_NE(said[i].find(shown[i]), std::string::npos) << said[i];
    EXPECT_FALSE(rt::HoldsHiddenCharacter(said[i])) << said[i];
  }
}

// A folder that cannot be flushed after the rename: the template is in its
// file, and the text says it is saved rather than not saved.
TEST_F(TemplateTest, AFolderFlushFailingAfterTheRenameStillSavesTheTemplate) {
  testing::TempFolder out;
  const std::filesystem::path path = out.path() / "Default.ftp";
  std::string said;
  {
    testing::DiskSyncFaults sync;
    // The fault ends with the block, so the load that follows runs with normal flushing.
    sync.FailFolders(EIO);
    said = WriteTemplateFile(path, Changed(), lists_, '.');
  }
  EXPECT_TRUE(said.starts_with("The template is saved")) << said;
  EXPECT_NE(said.find("could not be flushed to disk"), std::string::npos) << said;
  TestControls read = loaded_;
  ASSERT_EQ(ReadTemplateFile(path, lists_, '.', read), "");
  EXPECT_EQ(FieldsOf(read, lists_, '.'), FieldsOf(Changed(), lists_, '.'));
  // A flush of the file itself failing is no save.
  {
    testing::DiskSyncFaults sync;
    // A failed file flush comes before the rename, so the name "other.ftp" must not appear in the
    // folder.
    sync.FailFiles(EIO);
    said = WriteTemplateFile(out.path() / "other.ftp", Changed(), lists_, '.');
  }
  EXPECT_TRUE(said.starts_with("The template was not saved")) << said;
  EXPECT_FALSE(std::filesystem::exists(out.path() / "other.ftp"));
}

TEST(TemplateName, ExtensionAddedUnlessTheNameEndsInIt) {
  // The ending is compared without regard to case and kept as typed, so "x.FTP" stays. Another
  // ending counts as part of the name: "x.fla" becomes "x.fla.ftp".
  const struct {
    const char* chosen;
    const char* file;
  } cases[] = {{"x", "x.ftp"}, {"x.FTP", "x.FTP"}, {"x.ftp", "x.ftp"}, {"x.fla", "x.fla.ftp"}};
  for (const auto& c : cases)
    EXPECT_EQ(TemplateFileName(c.chosen), c.file) << c.chosen;
}

}  // namespace
}  // namespace tavex
