#include "predictions/single_game.h"

#include "predictions_fixture.h"

namespace tavex {
namespace {

using testing::PredictionsTest;

TEST(SingleGameMarks, PlaysFollowTheWindowOfPointDifferences) {
  struct Case {
    float H, A;
    double line, total;
    float min, max;
    double L, T;
    bool away, home, over, under;
  } cases[] = {
      // 24 - 3 - 17 = 4: the home team, not the away team.
      {24, 17, -3, 0, 1, 10, -3, 0, false, true, false, false},
      // Halves go to the even number.
      {24, 17, -3.5, 0, 1, 10, -4, 0, false, true, false, false},
      {24, 17, 2.5, 0, 1, 10, 2, 0, false, true, false, false},
      {24, 17, -2.5, 41.5, 1, 10, -2, 42, false, true, false, false},
      {24, 17, 3.5, 0, 1, 10, 4, 0, false, false, false, false},  // 24 + 4 - 17 = 11
      // The away team: 30 - 3 - 20 = 7 after a line of 3 for the home team.
      {20, 30, 3, 0, 1, 10, 3, 0, true, false, false, false},
      // Strict ends: a margin equal to MinPD or MaxPD makes no play.
      {20, 17, -2, 0, 1, 10, -2, 0, false, false, false, false},
      {27, 17, 0, 0, 1, 10, 0, 0, false, false, false, false},
      // Totals on one box: over and under by the predicted total of 41.
      {24, 17, 0, 35, 1, 10, 0, 35, false, true, true, false},
      {24, 17, 0, 45, 1, 10, 0, 45, false, true, false, true},
      {24, 17, 0, 41, 1, 10, 0, 41, false, true, false, false},
      // Nothing typed: the total box is marked only for a total inside the window.
      {4, 3, 0, 0, 1, 10, 0, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " / " + std::to_string(c.total));
    const SingleGameMarks m = SingleGameMarksOf(c.H, c.A, c.line, c.total, c.min, c.max);
    EXPECT_EQ(m.L, c.L);
    EXPECT_EQ(m.T, c.T);
    EXPECT_EQ(m.Away, c.away);
    EXPECT_EQ(m.Home, c.home);
    EXPECT_EQ(m.Over, c.over);
    EXPECT_EQ(m.Under, c.under);
  }
}

TEST(SingleGameMarks, BoxesReadAsTheyShowOrRefusedByName) {
  // The line and total as typed under either separator; an empty box is 0.
  // "4.99" under a decimal comma is no line of 4: it is refused, as is text
  // that is no number.
  struct Case {
    const char *line, *total;
    char separator;
    double L, T;
    const char* refusal;
    int box;
  } cases[] = {
      {"-3,5", "41,5", ',', -3.5, 41.5, "", 0},
      {"4,99", "", ',', 4.99, 0, "", 0},
      {"-3.5", "41.5", '.', -3.5, 41.5, "", 0},
      {"", "", '.', 0, 0, "", 0},
      {"4.99", "41", ',', 0, 0,
       "Line must be a number typed with the decimal separator \",\", not \"4.99\".", 1},
      {"-3", "41,5", '.', 0, 0,
       "Total must be a number typed with the decimal separator \".\", not \"41,5\".", 2},
      {"7 points", "", '.', 0, 0, "Line must be a number, not \"7 points\".", 1},
      {"-", "", ',', 0, 0, "Line must be a number, not \"-\".", 1},
      {"3", "abc", '.', 0, 0, "Total must be a number, not \"abc\".", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.total + " under " + c.separator);
    const SingleGameBoxes boxes = ReadSingleGameBoxes(c.line, c.total, c.separator);
    EXPECT_EQ(boxes.refusal, c.refusal);
    EXPECT_EQ(boxes.box, c.box);
    EXPECT_EQ(boxes.line, c.L);
    EXPECT_EQ(boxes.total, c.T);
  }
}

TEST_F(PredictionsTest, SingleGamePredictsTheChosenPairing) {
  Load(2001, 2);
  Select(2001, 17);
  KvPredict engine(session_.Arrays, session_.Formula);
  int weekly = 0;
  engine.Weekly = [&](WeeklyTable&) { ++weekly; };
  // The pairing of the week's first game: the grid's prediction of it.
  const SingleGameResult r =
      PredictSingleGame(session_, engine, "Carolina", "New England", "6.5", "36");
  EXPECT_EQ(r.Message, "");
  EXPECT_EQ(r.HomeText, "19.4");
  EXPECT_EQ(r.AwayText, "23.3");
  EXPECT_EQ(r.Marks.L, 6);  // 6.5 to the even 6
  EXPECT_TRUE(r.Marks.Home);
  EXPECT_FALSE(r.Marks.Away);
  EXPECT_EQ(weekly, 0);  // the window's own handler is put back, not called
  engine.TestFormulas(false, 0, 0, session_.Formula.FormulaParams, session_.Formula.FormulaParams,
                      false, {}, false, false);
  EXPECT_EQ(weekly, 1);

  // The same team in both boxes is predicted.
  EXPECT_EQ(PredictSingleGame(session_, engine, "Denver", "Denver", "", "").Message, "");

  // A box naming no team: the message and no run.
  for (auto [home, away] : {std::pair{"", "Denver"}, std::pair{"Denver", ""},
                            std::pair{"Nowhere", "Denver"}, std::pair{"OVER", "Denver"}}) {
    KvPredict idle(session_.Arrays, session_.Formula);
    const SingleGameResult none = PredictSingleGame(session_, idle, home, away, "", "");
    EXPECT_EQ(none.Message,
              "You must select a team for both home and away\r\nYou should also enter a line, or "
              "I will use zero for both.");
    EXPECT_EQ(idle.FormulaTotal, 0);
  }
  // A line that holds no number: its refusal, the box named, and no run.
  KvPredict idle(session_.Arrays, session_.Formula);
  const SingleGameResult refused =
      PredictSingleGame(session_, idle, "Carolina", "New England", "4.99", "36", ',');
  EXPECT_EQ(refused.Message,
            "Line must be a number typed with the decimal separator \",\", not \"4.99\".");
  EXPECT_EQ(refused.RefusedBox, 1);
  EXPECT_EQ(idle.FormulaTotal, 0);
}

}  // namespace
}  // namespace tavex
