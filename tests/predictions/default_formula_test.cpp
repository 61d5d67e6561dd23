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

}  // namespace
}  // namespace tavex
