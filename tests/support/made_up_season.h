#pragma once

#include <map>

#include "season/session.h"

namespace tavex::testing {

// One season of made-up games on an axis of 21 weeks ("Wk 1 of 2001" ...).
class MadeUpSeason {
 public:
  MadeUpSeason() {
    ResetSeasonArrays(session_.Arrays, 1);
    session_.Arrays.CurrentYear = 2001;
    session_.Arrays.YearFirstWeek = {0, 0};
    for (int w = 1; w <= kWeeksPerSeason; ++w)
      session_.Arrays.WeekLabels.push_back(WeekLabel(w, 2001));
    Select(1);
  }
  // A game in the next free slot of week index w; spread is the home team's
  // line; scores -1 and -1 make it a game not played yet.
  void Game(int w, int home, int away, int home_score, int away_score, float spread = 0,
            int surface = 0, float total = 0) {
    const int g = next_slot_[w]++;
    int16_t* slot = &session_.Arrays.GameData[SeasonArrays::SlotIndex(w, g)];
    slot[SlotWeek] = static_cast<int16_t>(w + 1);
    slot[SlotHomeTeam] = static_cast<int16_t>(home);
    slot[SlotAwayTeam] = static_cast<int16_t>(away);
    slot[SlotHomeScore] = static_cast<int16_t>(home_score);
    slot[SlotAwayScore] = static_cast<int16_t>(away_score);
    slot[SlotSurface] = static_cast<int16_t>(surface);
    session_.Arrays.GameLines[SeasonArrays::LineIndex(w, g)] = spread;
    session_.Arrays.GameLines[SeasonArrays::LineIndex(w, g) + 1] = total;
  }
  // Selects week `week` (counted from 1).
  void Select(int week) {
    session_.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(week);
  }
  const Session& session() const { return session_; }
  Session& session() { return session_; }

 private:
  Session session_;
  std::map<int, int> next_slot_;
};

}  // namespace tavex::testing
