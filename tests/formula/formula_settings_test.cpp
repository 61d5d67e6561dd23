/*
 * Pins how the formula editor's text boxes, list and ticks become elements of a FormulaArray, and
 * how they come back. One route goes straight from the controls into an array through
 * GetFormulaSettings, which skips a box that holds no number. The save route reads the boxes first
 * with ReadValueBoxes, which refuses instead of skipping, then merges them with the current array
 * in FormulaToSave and writes the file. LoadFormulaControls is the way back. The decimal separator
 * is passed into the conversions between text and number, so several tests run under both a period
 * and a comma.
 */
#include "formula/formula_settings.h"

#include <gtest/gtest.h>

#include "formula/formula_file.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

// The editor showing the formula 3,1,10,1,50,50,4,40,60 with "Discard
// High / Low" ticked, under a decimal separator.
FormulaEditorControls Editor(char separator) {
  FormulaEditorControls e;
  // The boxes are in element order, which is not the order of the formula file: here passing 60
  // comes before rushing 40 and the multiplier is last, while the file has the multiplier fourth
  // and rushing before passing.
  e.txtFla = {"3", "1", "10", "50", "50", "60", "40", "1", "1"};
  e.txtFla[fpHomeFieldAdv] = separator == ',' ? "2,5" : "2.5";
  e.DHL = 1;
  e.Combo1 = " 4 Weeks";
  return e;
}

TEST(GetFormulaSettings, CopiesTheEditorUnderEitherSeparator) {
  for (char separator : {'.', ','}) {
    FormulaArray f{};
    // The editor gives no -1 here, so a 0 below proves that an element was written and a -1 that
    // it was left alone.
    f.fill(-1);
    GetFormulaSettings(Editor(separator), 36, separator, f);
    EXPECT_EQ(f[fpHomeFieldAdv], 2.5f) << separator;
    EXPECT_EQ(f[fpMaxPointDiff], 10);
    EXPECT_EQ(f[fpPassingPct], 60);
    EXPECT_EQ(f[fpRushingPct], 40);
    EXPECT_EQ(f[fpRollingAverage], 4);
    EXPECT_EQ(f[fpDiscardHighLow], 1);
    EXPECT_EQ(f[fpSeasonToDate], 0);
    EXPECT_EQ(f[fpCurrentWeek], 37);  // week position + 1
    for (int element : {10, 16, 17, 18, 19, 20, 21, 22, 23})
      EXPECT_EQ(f[element], 0) << element;
    // Elements the editor does not hold keep their values.
    EXPECT_EQ(f[fpTotalsMode], -1);
    EXPECT_EQ(f[fpOtherFactors], -1);
  }
}

TEST(GetFormulaSettings, ABoxThatIsNotANumberKeepsItsElement) {
  const struct {
    const char* text;
    char separator;
    float element;
  } cases[] = {{"abc", '.', 9}, {"", '.', 9},     {",", ',', 9}, {"2.5", ',', 9},
               {"2,5", '.', 9}, {"1e39", '.', 9}, {"7", ',', 7}, {"0,5", ',', 0.5f}};
  // The 9 set beforehand tells a skipped box from a copied one. Under a comma "2.5" is no number
  // and leaves 9, while "0,5" gives 0.5; "1e39" leaves 9 because it is beyond the range of a
  // float.
  for (const auto& c : cases) {
    FormulaEditorControls e = Editor(c.separator);
    e.txtFla[fpTurnoverValue] = c.text;
    FormulaArray f{};
    f[fpTurnoverValue] = 9;
    GetFormulaSettings(e, 0, c.separator, f);
    EXPECT_EQ(f[fpTurnoverValue], c.element) << c.text << " under " << c.separator;
    EXPECT_EQ(f[fpMultiplier], 1) << "the other boxes are still copied";
  }
}

TEST(GetFormulaSettings, RollingAverageComesFromTheListUnlessSeasonToDate) {
  const struct {
    const char* combo;
    int std_box;
    float rolling;
    float season_to_date;
  } cases[] = {{" 6 Weeks", 0, 6, 0},
               {" 41 Weeks", 0, 41, 0},
               {" 6 Weeks", 1, 0, 1},
               {"", 0, 0, 0},
               {"", 1, 0, 1}};
  for (const auto& c : cases) {
    FormulaEditorControls e = Editor('.');
    e.Combo1 = c.combo;
    e.STD = c.std_box;
    FormulaArray f{};
    // The 8 must not survive: with no list item and no season to date the result is 0, not the
    // earlier value. A ticked STD wins over the list, so " 6 Weeks" then gives a rolling average
    // of 0 and a season to date of 1.
    f[fpRollingAverage] = 8;
    GetFormulaSettings(e, 0, '.', f);
    EXPECT_EQ(f[fpRollingAverage], c.rolling) << c.combo << " STD " << c.std_box;
    EXPECT_EQ(f[fpSeasonToDate], c.season_to_date);
  }
}

TEST(GetFormulaSettings, OptionBoxesGoToTheirElements) {
  FormulaEditorControls e = Editor('.');
  e.DHL = 0;
  e.SHA = 1;
  e.ChkNoLine = 1;
  e.ChkPowerRating = 1;
  e.chkAway = 1;
  e.chkDog = 1;
  e.chkUnder = 1;
  FormulaArray f{};
  // Week position -1, no selection, becomes element 13 as -1 + 1 = 0. The ticks land at elements
  // 10, 16, 17, 19, 21 and 23.
  GetFormulaSettings(e, -1, '.', f);
  const float expected[24] = {2.5, 1, 10, 50, 50, 60, 40, 1, 1, 4, 1, 0,
                              0,   0, 0,  0,  1,  1,  0,  1, 0, 1, 0, 1};
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(f[i], expected[i]) << i;
}

TEST(FormulaEditor, RollingAverageListHasOneItemFewerThanTheWeeks) {
  // Item i reads i + 1 weeks, so 42 weeks give items 0 to 40 and a single week leaves the list
  // empty.
  const auto items = RollingAverageItems(42);
  ASSERT_EQ(items.size(), 41u);
  EXPECT_EQ(items.front(), " 1 Weeks");
  EXPECT_EQ(items[5], " 6 Weeks");
  EXPECT_EQ(items.back(), " 41 Weeks");
  EXPECT_TRUE(RollingAverageItems(1).empty());
}

TEST(FormulaEditor, SaveThenLoadGivesTheSameTwentyElements) {
  for (char separator : {'.', ','}) {
    testing::TempFolder folder;
    const auto items = RollingAverageItems(42);
    FormulaEditorControls e = Editor(separator);
    e.txtFla[fpMultiplier] = separator == ',' ? "1,1" : "1.1";
    e.SHA = 1;
    e.chkHome = 1;
    e.chkOver = 1;
    FormulaArray current{};
    current[fpRollingAverage] = 7;  // a test left its own rolling average here
    const ValueBoxesRead read = ReadValueBoxes(e.txtFla, separator);
    ASSERT_EQ(read.refusal, "");
    // The list's 4 weeks replace the 7 in current. The file text below has periods under both
    // separators, since the weights are already numbers when it is formed.
    const FormulaArray saved = FormulaToSave(e, read.weights, current);
    ASSERT_EQ(WriteFormulaFile(folder.path() / "x.fla", saved), "");
    EXPECT_EQ(FormulaFileText(saved), "2.5,1,10,1.1,50,50,4,40,60,1,1,1,0,0,1,0,0,0,1,0\r\n")
        << separator;

    // Loaded into a fresh editor and copied back.
    FormulaArray loaded{};
    ASSERT_TRUE(ReadFormulaFile(folder.path() / "x.fla", loaded));
    FormulaEditorControls shown;
    LoadFormulaControls(loaded, separator, items, shown);
    EXPECT_EQ(shown.txtFla[fpHomeFieldAdv], separator == ',' ? "2,5" : "2.5");
    EXPECT_EQ(shown.Combo1, " 4 Weeks");
    FormulaArray copied{};
    GetFormulaSettings(shown, 0, separator, copied);
    // The comparison keeps to the twenty elements of the file because others may differ: the week
    // is 0 in saved but 0 + 1 = 1 in copied, where GetFormulaSettings writes it from the position.
    for (int element : kFormulaFileOrder)
      EXPECT_EQ(copied[element], saved[element]) << element << " under " << separator;
  }
}

TEST(FormulaEditor, SaveReadsTheBoxesAsTheyShowOrRefusesOneByName) {
  // Every box a number in the user's form: the weights as typed.
  const ValueBoxesRead read = ReadValueBoxes(Editor(',').txtFla, ',');
  EXPECT_EQ(read.refusal, "");
  EXPECT_EQ(read.weights, (std::array<float, 9>{2.5f, 1, 10, 50, 50, 60, 40, 1, 1}));
  // A box that holds no number is named, with the first such box.
  const struct {
    int box;
    const char* text;
    char separator;
    const char* refusal;
  } cases[] = {
      {fpHomeFieldAdv, "2.5", ',',
       "H.F.A. must be a number typed with the decimal separator \",\", not \"2.5\"."},
      {fpMultiplier, "0,5", '.',
       "Multiplier must be a number typed with the decimal separator \".\", not \"0,5\"."},
      {fpTurnoverValue, "abc", '.', "Turnovers must be a number, not \"abc\"."},
      {fpMultiplier, "1,5x", ',', "Multiplier must be a number, not \"1,5x\"."},
      {fpMinPointDiff, "", '.', "Min. Diff. must be a number, not \"\"."},
      {fpMaxPointDiff, "1e39", '.',
       "Max. Diff. must be a number from -3.402823E+38 to 3.402823E+38, not \"1e39\"."},
  };
  // The refusal names the separator when the text would be a number under the other one: "2.5"
  // under a comma gets the hint, while "1,5x" is a number under neither and does not. An empty box
  // is refused too.
  for (const auto& c : cases) {
    FormulaEditorControls e = Editor(c.separator);
    e.txtFla[c.box] = c.text;
    const ValueBoxesRead refused = ReadValueBoxes(e.txtFla, c.separator);
    EXPECT_EQ(refused.refusal, c.refusal);
    EXPECT_EQ(refused.box, c.box) << c.text;
    EXPECT_EQ(ValueBoxRefusal(c.box, c.text, c.separator), c.refusal);
  }
  EXPECT_EQ(ValueBoxRefusal(fpHomeFieldAdv, "2,5", ','), "");

  // Save writes the weights read, the season to date and the options.
  FormulaEditorControls e = Editor(',');
  // The list still holds " 4 Weeks", but season to date overrides it, so the rolling average is
  // saved as 0. The week 30 is carried over from current.
  e.STD = 1;
  FormulaArray current{};
  current[fpCurrentWeek] = 30;
  const FormulaArray saved = FormulaToSave(e, read.weights, current);
  EXPECT_EQ(saved[fpHomeFieldAdv], 2.5f);  // a period reader would have saved 2
  EXPECT_EQ(saved[fpMultiplier], 1);
  EXPECT_EQ(saved[fpRollingAverage], 0);
  EXPECT_EQ(saved[fpSeasonToDate], 1);
  EXPECT_EQ(saved[fpDiscardHighLow], 1);
  EXPECT_EQ(saved[fpCurrentWeek], 30);
}

TEST(FormulaEditor, LoadingAFormulaSetsTheBoxesItCan) {
  const auto items = RollingAverageItems(42);
  FormulaArray f{};
  f[fpNoLine] = 3;    // no check value: the box keeps its value
  f[fpHomeOnly] = 1;  // both flags of a pair: the second box wins
  f[fpAwayOnly] = 1;
  f[fpOversOnly] = 1;
  f[fpRollingAverage] = 50;  // beyond the list: nothing changes
  FormulaEditorControls e;
  e.ChkNoLine = 1;
  e.chkUnder = 1;
  e.Combo1 = " 3 Weeks";
  // ChkNoLine, chkUnder and the list begin with values of their own, so what the load leaves and
  // what it clears can be told apart. chkUnder ends clear because the array ticks its partner and
  // not it.
  LoadFormulaControls(f, '.', items, e);
  EXPECT_EQ(e.ChkNoLine, 1);
  EXPECT_EQ(e.chkHome, 0);
  EXPECT_EQ(e.chkAway, 1);
  EXPECT_EQ(e.chkOver, 1);
  EXPECT_EQ(e.chkUnder, 0);
  EXPECT_EQ(e.Combo1, " 3 Weeks");
  EXPECT_EQ(e.STD, 0);

  // A rolling average of 0 stands for season to date: it ticks STD and empties the list. The later
  // 6 must undo both, giving item 5 of the list.
  f[fpRollingAverage] = 0;
  LoadFormulaControls(f, '.', items, e);
  EXPECT_EQ(e.STD, 1);
  EXPECT_EQ(e.Combo1, "");
  f[fpRollingAverage] = 6;
  LoadFormulaControls(f, '.', items, e);
  EXPECT_EQ(e.STD, 0);
  EXPECT_EQ(e.Combo1, " 6 Weeks");
}

TEST(FormulaEditor, LeavingAPercentageBoxSetsItsPartner) {
  const struct {
    int box;
    const char* text;
    char separator;
    int partner;
    const char* partner_text;
  } cases[] = {
      {fpOffensePct, "65", '.', fpDefensePct, "35"},
      {fpOffensePct, "140", '.', fpDefensePct, "-40"},
      {fpDefensePct, "37.5", '.', fpOffensePct, "62.5"},
      {fpPassingPct, "37,5", ',', fpRushingPct, "62,5"},
      {fpRushingPct, "20", ',', fpPassingPct, "80"},
      {fpOffensePct, "abc", '.', fpDefensePct, "unchanged"},
      {fpOffensePct, "", '.', fpDefensePct, "unchanged"},
      {fpOffensePct, "2,5", '.', fpDefensePct, "unchanged"},
  };
  // The partner becomes 100 minus the box, with no limit: 140 gives -40. Text that does not read
  // under the separator leaves the partner, hence the "unchanged" filler.
  for (const auto& c : cases) {
    FormulaEditorControls e;
    e.txtFla.fill("unchanged");
    e.txtFla[c.box] = c.text;
    LeaveValueBox(c.box, c.separator, e);
    EXPECT_EQ(e.txtFla[c.partner], c.partner_text) << c.box << " " << c.text;
  }
  FormulaEditorControls e;
  e.txtFla.fill("5");
  // Turnovers has no partner percentage, so leaving its box changes none of the texts.
  LeaveValueBox(fpTurnoverValue, '.', e);
  for (const std::string& text : e.txtFla)
    EXPECT_EQ(text, "5");
}

TEST(FormulaEditor, EditorWeightsReturnAfterATest) {
  FormulaArray f{};
  f.fill(9);
  // A box that holds no number leaves its element, as GetFormulaSettings does.
  ApplyEditorWeights({"2,5", "1", "", "55", "45", "60", "40", "x", "1,1"}, ',', f);
  const float expected[9] = {2.5f, 1, 9, 55, 45, 60, 40, 9, 1.1f};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(f[i], expected[i]) << i;
  // The rolling average, element 9, lies after the nine weights and keeps its value.
  EXPECT_EQ(f[fpRollingAverage], 9);
}

}  // namespace
}  // namespace tavex
