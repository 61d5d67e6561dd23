#include "season/season_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"
#include "season/record_checks.h"
#include "season/season_file.h"
#include "season/utilities.h"

namespace tavex {

namespace fs = std::filesystem;

int16_t GetYearsToLoad(const fs::path& program_folder) {
  // The value is read into a buffer of three characters: at most two are used.
  const std::string text =
      GetProfileString(program_folder / "Tavex.ini", "Tavex", "Year to Load", "02").substr(0, 2);
  double value = 0;
  try {
    value = rt::Val(text);
  } catch (const std::exception&) {
    value = 0;
  }
  if (!(value >= 1)) return 2;
  return rt::CInt(value);
}

namespace {

std::string MissingStatsText(const std::string& label) {
  return "There appears to be missing stats for " + label +
         "\r\nYou should re-import the stats for this week\r\n"
         "Click this message to close or it will disappear automatically soon";
}

// The week of the selected season that today's date selects, or 0 for none.
// Dates compare as "mm-dd-yyyy" texts, as the table is written.
int DefaultWeekOfSeason2001(const std::string& today) {
  static const char* const kBefore[] = {"09-11-2001", "09-18-2001", "09-25-2001", "10-02-2001",
                                        "10-09-2001", "10-16-2001", "10-23-2001", "10-30-2001",
                                        "11-06-2001", "11-13-2001", "11-20-2001", "11-27-2001",
                                        "12-04-2001", "12-11-2001", "12-18-2001", "12-25-2001"};
  for (int n = 0; n < 16; ++n)
    if (today < kBefore[n]) return n + 1;
  return 17;
}

}  // namespace

int SelectedWeekOfSeason(const Session& session) {
  const SeasonArrays& arrays = session.Arrays;
  const int w =
      static_cast<int>(rt::RoundHalfEven(session.Formula.FormulaParams[fpCurrentWeek])) - 1;
  if (w < 0 || w >= static_cast<int>(arrays.WeekLabels.size())) return 0;
  int week = 0;
  int year = 0;
  if (std::sscanf(arrays.WeekLabels[w].c_str(), "Wk %d of %d", &week, &year) != 2) return 0;
  return week;
}

void ChooseDefaultWeek(Session& session, const rt::CivilDate& today, int previous_week) {
  SeasonArrays& arrays = session.Arrays;
  float& week = session.Formula.FormulaParams[fpCurrentWeek];
  const int first = arrays.YearFirstWeek.empty() ? 0 : arrays.YearFirstWeek[0];
  const int count = static_cast<int>(arrays.WeekLabels.size());
  const std::string text =
      rt::FormatDate(rt::DateSerial(today.year, today.month, today.day), "mm-dd-yyyy");
  if (today.year == 2001) {
    if (text < "08-30-2001")
      week = arrays.CurrentYear == 2001 ? static_cast<float>(first) : static_cast<float>(count);
    else
      week = static_cast<float>(first + DefaultWeekOfSeason2001(text));
  } else if (today.year == 2002) {
    const int n = text < "01-08-2002" ? 19 : text < "01-15-2002" ? 20 : 21;
    week = static_cast<float>(first + n);
  } else if (count > first) {
    // No date of the table applies: the same week of the selected season, its
    // last week when none was selected or the season is shorter.
    const int season_weeks = count - first;
    const int n =
        previous_week >= 1 && previous_week <= season_weeks ? previous_week : season_weeks;
    week = static_cast<float>(first + n);
  }
  // Keep the selected week on the loaded week axis.
  if (count > 0) week = std::clamp(week, 1.0f, static_cast<float>(count));
}

namespace {

// One season file as the loader reads it, and what it passed over.
struct SeasonLoad {
  int year = 0;
  fs::path path;
  std::vector<GameRecord> records;  // every whole record, in file order
  int trailing_bytes = 0;           // bytes after the last whole record
  std::string unloadable;           // why the file holds no game to load; "" when it does
  int passed_over = 0;              // records not loaded
  int first_passed = 0;             // the first of them (from 1)
  std::string first_reason;

  void PassOver(int r, const std::string& reason) {
    if (passed_over++ == 0) first_passed = r, first_reason = reason;
  }

  // The one message of the file: its trailing bytes and the records passed over.
  std::string Report() const {
    std::string text;
    if (trailing_bytes != 0)
      text = path.string() + " ends with " + std::to_string(trailing_bytes) +
             " bytes that are not a whole game record; they were ignored.";
    if (passed_over != 0) {
      if (!text.empty()) text += "\r\n";
      const std::string of = std::to_string(passed_over) + " of " + std::to_string(records.size()) +
                             " records of " + path.string();
      text += passed_over == 1 ? of + " was not loaded: record " + std::to_string(first_passed) +
                                     ", " + first_reason + "."
                               : of + " were not loaded. The first is record " +
                                     std::to_string(first_passed) + ": " + first_reason + ".";
    }
    return text;
  }
};

// Reads a season file and checks its records against it. A file that holds
// no game to load (unreadable, empty, too short, or nothing but records that
// do not belong) says why in `unloadable`.
SeasonLoad ReadSeason(const fs::path& folder, int year) {
  SeasonLoad season;
  season.year = year;
  season.path = SeasonFilePath(folder, year);
  SeasonFileContents contents;
  if (!ReadSeasonFile(season.path, contents, season.unloadable)) return season;
  season.records = std::move(contents.records);
  season.trailing_bytes = contents.trailing_bytes;
  if (season.records.empty()) {
    season.unloadable = season.trailing_bytes == 0
                            ? season.path.string() + " is empty"
                            : season.path.string() + " is " +
                                  std::to_string(season.trailing_bytes) +
                                  " bytes long, shorter than one game record (" +
                                  std::to_string(kGameRecordSize) + " bytes)";
    return season;
  }
  for (size_t r = 0; r < season.records.size(); ++r)
    if (GameRecordFault(season.records[r], year).empty()) return season;
  const std::string of_year = " is a game of " + std::to_string(year);
  const std::string first = GameRecordFault(season.records[0], year);
  season.unloadable = season.records.size() == 1
                          ? "The one record of " + season.path.string() + " is no game of " +
                                std::to_string(year) + " (" + first + ")"
                          : "None of the " + std::to_string(season.records.size()) +
                                " records of " + season.path.string() + of_year +
                                " (record 1: " + first + ")";
  return season;
}

}  // namespace

int LoadArray(Session& session, int16_t years, Host& host, const rt::CivilDate& today) {
  SeasonArrays& arrays = session.Arrays;
  const int selected_year = arrays.CurrentYear;
  const int previous_week = SelectedWeekOfSeason(session);

  // 1. Start the week axis afresh.
  arrays.WeekLabels.clear();
  arrays.YearFirstWeek.assign(std::max<int>(years, 0) + 1, 0);

  // 2. The newest run of consecutive season files that hold games, up to
  //    `years` of them, newest first. A file without a game to load counts as
  //    missing, so no week of an older season is taken for one of its own.
  std::vector<SeasonLoad> seasons;
  bool unloadable_shown = false;
  while (static_cast<int>(seasons.size()) < years) {
    const int year = selected_year - static_cast<int>(seasons.size());
    if (!FileExists(SeasonFilePath(session.ProgramFolder, year).string())) break;
    SeasonLoad season = ReadSeason(session.ProgramFolder, year);
    if (!season.unloadable.empty()) {
      host.ShowMessage(
          season.unloadable + (seasons.empty() ? ", so no season was loaded."
                                               : ", so " + std::to_string(year) +
                                                     " and the seasons before it were not "
                                                     "loaded."),
          "", MsgIcon::Exclamation);
      unloadable_shown = true;
      break;
    }
    seasons.push_back(std::move(season));
  }

  // 3. No season for the selected year: nothing is loaded, and the old arrays go.
  if (seasons.empty()) {
    ResetSeasonArrays(arrays, 0);
    if (!unloadable_shown)
      host.ShowMessage("No season file for " + std::to_string(selected_year) + " was found in " +
                           session.ProgramFolder.string() + ".",
                       "", MsgIcon::Exclamation);
    return 0;
  }
  int total_records = 0;
  for (const SeasonLoad& season : seasons)
    total_records += static_cast<int>(season.records.size());

  // 4. Size the arrays: 21 weeks a season and one spare week.
  const int loaded = static_cast<int>(seasons.size());
  ResetSeasonArrays(arrays, loaded);
  const size_t week_capacity = static_cast<size_t>(arrays.WeeksLoaded) + 1;

  // 5. Oldest season first.
  bool notice_shown = true;
  int records_read = 0;
  for (int i = loaded - 1; i >= 0; --i) {
    SeasonLoad& season = seasons[i];
    const int count = static_cast<int>(season.records.size());

    // a. The season's weeks on the axis, in week order, as far as there is room.
    std::array<bool, kLastWeekOfSeason + 1> has_week{};
    for (const GameRecord& record : season.records)
      if (GameRecordFault(record, season.year).empty()) has_week[record.Week] = true;
    std::array<int, kLastWeekOfSeason + 1> week_index;
    week_index.fill(-1);
    arrays.YearFirstWeek[i] = static_cast<int16_t>(arrays.WeekLabels.size());
    for (int week = 1; week <= kLastWeekOfSeason; ++week)
      if (has_week[week] && arrays.WeekLabels.size() < week_capacity)
        week_index[week] = ComboAddUnique(arrays.WeekLabels, WeekLabel(week, season.year));

    // b. Each game into the next free slot of its own week.
    std::array<int, kLastWeekOfSeason + 1> next_slot{};
    for (int r = 1; r <= count; ++r) {
      const GameRecord& record = season.records[r - 1];
      // Progress.
      ++records_read;
      if (host.ProgressVisible()) {
        if (r % 10 == 0) {
          const int value = rt::CInt(static_cast<double>(records_read) / total_records * 100.0);
          const int percent = static_cast<int>(std::floor(static_cast<double>(r) / count * 100.0));
          host.SetProgress(value, "Loading Data for " + std::to_string(season.year) + "..." +
                                      std::to_string(percent) + "%");
          host.PumpEvents();
        }
      } else if (r == 1) {
        host.ShowProgress();
      }

      // A record that does not belong to the file, or finds no room, is passed over.
      if (const std::string fault = GameRecordFault(record, season.year); !fault.empty()) {
        season.PassOver(r, fault);
        continue;
      }
      const std::string label = WeekLabel(record.Week, record.Year);
      const int w = week_index[record.Week];
      if (w < 0) {
        season.PassOver(r, label + " does not fit in the weeks the loaded seasons have room for");
        continue;
      }
      const int g = next_slot[record.Week];
      if (g >= kSlotsPerWeek) {
        season.PassOver(r, label + " holds more than " + std::to_string(kSlotsPerWeek) + " games");
        continue;
      }
      ++next_slot[record.Week];

      // The slot's values, lines and scores.
      FillGameSlot(arrays, w, g, record);
      if (IsPlayed(record)) {
        if (!notice_shown) {
          host.ShowNotice(MissingStatsText(label), "Missing Stats", 6);
          notice_shown = true;
        }
      } else {
        notice_shown = false;
      }
    }

    // c. One message for the file.
    if (const std::string report = season.Report(); !report.empty())
      host.ShowMessage(report, "", MsgIcon::Exclamation);
  }

  // 7. The default week; 8. the splash window closes.
  ChooseDefaultWeek(session, today, previous_week);
  host.EndProgress();
  return loaded;
}

fs::path OpenWeekRecords(Session& session) {
  const SeasonArrays& arrays = session.Arrays;
  WeekRecords& records = session.Records;
  records.WeekLastRecord = 0;
  records.WeekFirstRecord = 0;
  records.CurrentGame = 0;

  // The selected week's season and its week within that season.
  const int selected =
      static_cast<int>(rt::RoundHalfEven(session.Formula.FormulaParams[fpCurrentWeek]));
  const int i = SeasonIndexOfWeek(arrays, selected - 1);
  const int first = arrays.YearFirstWeek.empty() ? 0 : arrays.YearFirstWeek[i];
  const int week = selected - first;
  const fs::path path = SeasonFilePath(session.ProgramFolder, arrays.CurrentYear - i);

  SeasonFileContents contents;
  std::string error;
  if (!ReadSeasonFile(path, contents, error)) return path;
  const int count = static_cast<int>(contents.records.size());
  for (int r = 1; r <= count; ++r) {
    const int record_week = contents.records[r - 1].Week;
    if (record_week < week) continue;
    if (records.WeekFirstRecord == 0) records.WeekFirstRecord = static_cast<int16_t>(r);
    if (record_week > week) {
      records.WeekLastRecord = static_cast<int16_t>(r);
      break;
    }
  }
  if (records.WeekLastRecord < records.WeekFirstRecord)
    records.WeekLastRecord = static_cast<int16_t>(count + 1);
  return path;
}

}  // namespace tavex
