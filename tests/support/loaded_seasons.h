#pragma once

#include <gtest/gtest.h>

#include "season/season_loader.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex::testing {

// The bundled seasons `year` - `seasons` + 1 to `year` loaded from a fresh
// program folder, as the year box loads them, with city names shown.
class LoadedSeasons {
 public:
  LoadedSeasons(int year, int seasons) {
    session_.ProgramFolder = folder_.path();
    for (int y = year - seasons + 1; y <= year; ++y)
      CopySeasons(folder_.path(), {y});
    session_.Arrays.CurrentYear = static_cast<int16_t>(year);
    session_.CityNames = true;
    loaded_ = LoadArray(session_, static_cast<int16_t>(seasons), host_, {2026, 12, 12});
  }
  int loaded() const { return loaded_; }

  // Selects week `week` of season `year` (FormulaParams(13)).
  void Select(int year, int week) {
    const int w = WeekIndexOf(session_.Arrays, year, week);
    ASSERT_GE(w, 0) << "Wk " << week << " of " << year;
    session_.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(w + 1);
  }

  Session& session() { return session_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TempFolder folder_;
  RecordingHost host_;
  Session session_;
  int loaded_ = 0;
};

}  // namespace tavex::testing
