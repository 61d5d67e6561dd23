#include "predictions/editor_number.h"
#include "predictions/predictions.h"
#include "predictions_fixture.h"

namespace tavex {
namespace {

TEST(DefaultFormula, ReadOnlyWhenNoFormulaFileWasLoaded) {
  testing::TempFolder folder;
  Session session;
  session.ProgramFolder = folder.path();
  std::ofstream(folder.path() / "default.fla", std::ios::binary) << testing::kFormulaF;
  FormulaArray& fp = session.Formula.FormulaParams;

  // A formula of the editor whose maximum point difference is 0 stays.
  session.Formula.FormulaFile = "zero.fla";
  fp[fpHomeFieldAdv] = 7;
  fp[fpPowerRatings] = 1;
  LoadDefaultFormula(session);
  EXPECT_EQ(session.Formula.FormulaFile, "zero.fla");
  EXPECT_EQ(fp[fpHomeFieldAdv], 7);
  EXPECT_EQ(fp[fpPowerRatings], 1);

  // No formula file yet: default.fla, without power ratings.
  session.Formula.FormulaFile.clear();
  fp[fpCurrentWeek] = 5;
  LoadDefaultFormula(session);
  EXPECT_EQ(session.Formula.FormulaFile, "default.fla");
  EXPECT_EQ(fp[fpHomeFieldAdv], 3);
  EXPECT_EQ(fp[fpMaxPointDiff], 10);
  EXPECT_EQ(fp[fpRollingAverage], 4);
  EXPECT_EQ(fp[fpPowerRatings], 0);
  EXPECT_EQ(fp[fpCurrentWeek], 5);

  // A missing default.fla leaves the formula as it was.
  std::filesystem::remove(folder.path() / "default.fla");
  session.Formula.FormulaFile.clear();
  fp[fpHomeFieldAdv] = 6;
  LoadDefaultFormula(session);
  EXPECT_EQ(session.Formula.FormulaFile, "default.fla");
  EXPECT_EQ(fp[fpHomeFieldAdv], 6);
}

TEST(EditorNumber, NumbersOfTheBoxes) {
  // The strict number (the pool run's restore) and the numeric value (the
  // run's window, the single-game boxes) of a box's text.
  struct Case {
    const char* text;
    char separator;
    std::optional<float> number;
    float value;
  } cases[] = {
      {"10", '.', 10.0f, 10},
      {" 2.5 ", '.', 2.5f, 2.5f},
      {".5", '.', 0.5f, 0.5f},
      {"-3", '.', -3.0f, -3},
      {"", '.', {}, 0},
      {"abc", '.', {}, 0},
      {".", '.', {}, 0},
      {"1e3", '.', 1000.0f, 1000},
      {"12abc", '.', {}, 12},
      {"1e60", '.', {}, 0},
      {"-0.25", '.', -0.25f, -0.25f},
      // Under a decimal comma the comma is the separator and a period ends
      // the number, as the formula editor reads its boxes.
      {"2,5", ',', 2.5f, 2.5f},
      {"-3,5", ',', -3.5f, -3.5f},
      {",5", ',', 0.5f, 0.5f},
      {"2.5", ',', {}, 2},
      {",", ',', {}, 0},
      // Under a decimal point a comma is no separator.
      {"2,5", '.', {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' under '" + c.separator + "'");
    EXPECT_EQ(EditorNumber(c.text, c.separator), c.number);
    EXPECT_EQ(EditorValue(c.text, c.separator), c.value);
  }
}

}  // namespace
}  // namespace tavex
