#include "season/season_loader.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"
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

void ChooseDefaultWeek(Session& session, const rt::CivilDate& today) {
  SeasonArrays& arrays = session.Arrays;
  float& week = session.Formula.FormulaParams[fpCurrentWeek];
  const int first = arrays.YearFirstWeek.empty() ? 0 : arrays.YearFirstWeek[0];
  const std::string text =
      rt::FormatDate(rt::DateSerial(today.year, today.month, today.day), "mm-dd-yyyy");
  if (today.year == 2001) {
    if (text < "08-30-2001")
      week = arrays.CurrentYear == 2001 ? static_cast<float>(first)
                                        : static_cast<float>(arrays.WeekLabels.size());
    else
      week = static_cast<float>(first + DefaultWeekOfSeason2001(text));
  } else if (today.year == 2002) {
    const int n = text < "01-08-2002" ? 19 : text < "01-15-2002" ? 20 : 21;
    week = static_cast<float>(first + n);
  }
  // Keep the selected week on the loaded week axis.
  const int count = static_cast<int>(arrays.WeekLabels.size());
  if (count > 0) week = std::clamp(week, 1.0f, static_cast<float>(count));
}

int LoadArray(Session& session, int16_t years, Host& host, const rt::CivilDate& today) {
  SeasonArrays& arrays = session.Arrays;
  const int selected_year = arrays.CurrentYear;

  // 1. Start the week axis afresh.
  arrays.WeekLabels.clear();
  arrays.YearFirstWeek.assign(std::max<int>(years, 0) + 1, 0);

  // 2. The newest run of consecutive existing season files, up to `years` of them.
  int seasons = 0;
  while (seasons < years &&
         FileExists(SeasonFilePath(session.ProgramFolder, selected_year - seasons).string()))
    ++seasons;

  // 3. No file for the selected year: nothing is loaded, and the old arrays go.
  if (seasons == 0) {
    ResetSeasonArrays(arrays, 0);
    host.ShowMessage("No season file for " + std::to_string(selected_year) + " was found in " +
                         session.ProgramFolder.string() + ".",
                     "", MsgIcon::Exclamation);
    return 0;
  }

  // Read the files first, so progress knows the total record count.
  std::vector<SeasonFileContents> files(seasons);
  int total_records = 0;
  for (int i = 0; i < seasons; ++i) {
    const fs::path path = SeasonFilePath(session.ProgramFolder, selected_year - i);
    std::string error;
    if (!ReadSeasonFile(path, files[i], error)) host.ShowMessage(error, "", MsgIcon::None);
    if (files[i].trailing_bytes != 0)
      host.ShowMessage(path.string() + " ends with " + std::to_string(files[i].trailing_bytes) +
                           " bytes that are not a whole game record; they were ignored.",
                       "", MsgIcon::Exclamation);
    total_records += static_cast<int>(files[i].records.size());
  }

  // 4. Size the arrays: 21 weeks a season and one spare week.
  ResetSeasonArrays(arrays, seasons);
  const int week_capacity = arrays.WeeksLoaded + 1;

  // 5. Oldest season first.
  bool notice_shown = true;
  int records_read = 0;
  int highest_year = 0;
  for (int i = seasons - 1; i >= 0; --i) {
    const fs::path path = SeasonFilePath(session.ProgramFolder, selected_year - i);
    const auto& records = files[i].records;
    const int count = static_cast<int>(records.size());
    int previous_week = -1;
    int g = 0;
    bool overflow_reported = false;
    for (int r = 1; r <= count; ++r) {
      const GameRecord& record = records[r - 1];
      // a. Progress.
      ++records_read;
      if (host.ProgressVisible()) {
        if (r % 10 == 0) {
          const int value = rt::CInt(static_cast<double>(records_read) / total_records * 100.0);
          const int percent = static_cast<int>(std::floor(static_cast<double>(r) / count * 100.0));
          host.SetProgress(value, "Loading Data for " + std::to_string(record.Year) + "..." +
                                      std::to_string(percent) + "%");
          host.PumpEvents();
        }
      } else if (r == 1) {
        host.ShowProgress();
      }

      // c. The week on the axis. Weeks past the arrays' room are not loaded.
      const std::string label = WeekLabel(record.Week, record.Year);
      const bool known = std::any_of(arrays.WeekLabels.begin(), arrays.WeekLabels.end(),
                                     [&](const std::string& l) { return l == label; });
      if (!known && static_cast<int>(arrays.WeekLabels.size()) >= week_capacity) {
        if (!overflow_reported)
          host.ShowMessage(path.string() +
                               " has more weeks than the loaded seasons have room for; " + label +
                               " and the weeks after it were not loaded.",
                           "", MsgIcon::Exclamation);
        overflow_reported = true;
        continue;
      }
      const int w = ComboAddUnique(arrays.WeekLabels, label);

      // d. The first week of each season.
      if (record.Year > highest_year) {
        highest_year = record.Year;
        arrays.YearFirstWeek[i] = static_cast<int16_t>(w);
      }

      // e. The game slot within the week.
      g = w <= previous_week ? g + 1 : 0;
      previous_week = w;
      if (g >= kSlotsPerWeek) {
        host.ShowMessage(label + " of " + path.string() + " holds more than " +
                             std::to_string(kSlotsPerWeek) + " games; record " + std::to_string(r) +
                             " was not loaded.",
                         "", MsgIcon::Exclamation);
        continue;
      }

      // f, g. The slot's values, lines and scores.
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
  }

  // 7. The default week; 8. the splash window closes.
  ChooseDefaultWeek(session, today);
  host.EndProgress();
  return seasons;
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
