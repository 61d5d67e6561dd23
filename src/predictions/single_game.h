#pragma once

#include <string>

#include "engine/kv_predict.h"
#include "season/session.h"

// The single-game prediction: one pairing of the user's choosing, with a
// typed line and total, and the plays its scores make.
namespace tavex {

// Which of the four plays a predicted score makes, with the line L and total
// T as whole numbers. A play needs the difference strictly inside the window
// of point differences (MinPD, MaxPD).
struct SingleGameMarks {
  double L = 0;        // the line, rounded (halves to even)
  double T = 0;        // the total, rounded
  bool Away = false;   // H + MinPD < A - L < H + MaxPD
  bool Home = false;   // A + MinPD < H + L < A + MaxPD
  bool Over = false;   // T + MinPD < H + A < T + MaxPD
  bool Under = false;  // T - MaxPD < H + A < T - MinPD
};

// The marks of predicted home points H and away points A for the line and
// total as typed (SingleGameBoxes).
SingleGameMarks SingleGameMarksOf(float H, float A, double line, double total, float MinPD,
                                  float MaxPD);

// The line and total boxes ("Line", "Total") as ReadTypedNumber reads them:
// any number, an empty box 0; or the refusal of the first box that holds no
// number ("4.99" under a decimal comma, "-", "abc"), `box` 1 for the line
// and 2 for the total.
struct SingleGameBoxes {
  double line = 0, total = 0;
  std::string refusal;
  int box = 0;
};
SingleGameBoxes ReadSingleGameBoxes(const std::string& line_text, const std::string& total_text,
                                    char decimal_separator = '.');

// What the single-game window shows after Predict.
struct SingleGameResult {
  std::string Message;  // shown instead of a prediction; empty when predicted
  int RefusedBox = 0;   // the box a refusal names: 1 the line, 2 the total
  float Home = 0, Away = 0;
  std::string HomeText, AwayText;  // the points as "0.0", in the user's separator
  SingleGameMarks Marks;
};

inline constexpr const char* kSingleGameNoTeams =
    "You must select a team for both home and away\r\n"
    "You should also enter a line, or I will use zero for both.";

// Predicts the pairing named by the two team boxes with the current formula
// at the selected week (FormulaParams(13)) on `engine`, a single-game run of
// the session's formula, and marks its plays. A box naming no team of the
// selected week's season gives the message and no run; so does a line or
// total box that holds no number, with its refusal.
SingleGameResult PredictSingleGame(Session& session, KvPredict& engine,
                                   const std::string& home_team, const std::string& away_team,
                                   const std::string& line_text, const std::string& total_text,
                                   char decimal_separator = '.');

}  // namespace tavex
