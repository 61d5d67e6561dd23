#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/dates.h"
#include "platform/host.h"
#include "season/session.h"

namespace tavex {

// The number of seasons to load: the first two characters of "Year to Load"
// of section "Tavex" in the program folder's "Tavex.ini"; 2 when missing, not
// a number or below 1.
int16_t GetYearsToLoad(const std::filesystem::path& program_folder);

// Loads season session.Arrays.CurrentYear and the `years` - 1 seasons before it
// (only the newest run of consecutive season files that hold games) into the
// season arrays and the week axis, reporting progress, the missing-statistics
// notice and problems through the host, then chooses the default week from
// `today` and the week selected before the load into FormulaParams(13). Each season's weeks stand
// on the axis in week order; each record that belongs to its file (GameRecordFault) goes into the
// next slot of its own week, whatever the order of the file. Records that do not belong or find no
// room are passed over, with one message per file that counts them and names the first. A season
// file that is unreadable, empty, shorter than a record or without a game of its season counts as
// missing, and the message says why. A selected year without a season to load
// clears the arrays and says so. Returns the number of seasons loaded.
int LoadArray(Session& session, int16_t years, Host& host, const rt::CivilDate& today);

// The week within its season of the selected week (FormulaParams(13)): 17 for
// "Wk 17 of 2001"; 0 when no week of the axis is selected.
int SelectedWeekOfSeason(const Session& session);

// The default-week rule: sets FormulaParams(13) from today's date in 2001 and
// 2002; in any other year to week `previous_week` of the selected season, or
// its last week when `previous_week` is 0 or past the season's end. Then keeps
// it on the loaded week axis.
void ChooseDefaultWeek(Session& session, const rt::CivilDate& today, int previous_week);

// Finds the records of the selected week (FormulaParams(13)) in its season
// file: sets WeekFirstRecord, WeekLastRecord and CurrentGame = 0. Returns the
// path of that season file.
std::filesystem::path OpenWeekRecords(Session& session);

}  // namespace tavex
