#include "entry/game_entry.h"

#include <algorithm>
#include <cmath>

#include "platform/dates.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"
#include "platform/typed_text.h"
#include "season/record_checks.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

enum class BoxKind { Date, Currency, Byte, Integer };

// A box of the window: its name in messages, its kind and its record field.
struct BoxField {
  const char* name;
  BoxKind kind;
  uint8_t GameRecord::*byte = nullptr;
  int16_t GameRecord::*integer = nullptr;
  int64_t GameRecord::*currency = nullptr;
};

BoxField Byte(const char* name, uint8_t GameRecord::*field) {
  return {name, BoxKind::Byte, field};
}
BoxField Integer(const char* name, int16_t GameRecord::*field) {
  return {name, BoxKind::Integer, nullptr, field};
}

// The boxes in window order; the home block repeats the away block.
const std::array<BoxField, kEntryBoxes> kBoxes = {
    BoxField{"Date", BoxKind::Date},
    BoxField{"Line", BoxKind::Currency, nullptr, nullptr, &GameRecord::Spread},
    BoxField{"Total", BoxKind::Currency, nullptr, nullptr, &GameRecord::Total},
    Byte("Away Score", &GameRecord::AwayScore),
    Byte("Away First Downs", &GameRecord::AwayFirstDowns),
    Byte("Away Rushing Attempts", &GameRecord::AwayRushAtt),
    Integer("Away Rushing Yards", &GameRecord::AwayRushYards),
    Integer("Away Passing Yards", &GameRecord::AwayPassYards),
    Byte("Away Passes Attempted", &GameRecord::AwayPassAtt),
    Byte("Away Passes Completed", &GameRecord::AwayPassComp),
    Byte("Away Interceptions", &GameRecord::AwayInt),
    Integer("Away Return Yards", &GameRecord::AwayReturnYards),
    Byte("Away Fumbles", &GameRecord::AwayFumbles),
    Byte("Away Fumbles Lost", &GameRecord::AwayFumblesLost),
    Byte("Away Sacks", &GameRecord::AwaySacks),
    Integer("Away Sack Yards", &GameRecord::AwaySackYards),
    Byte("Away Penalties", &GameRecord::AwayPenalties),
    Integer("Away Penalty Yards", &GameRecord::AwayPenaltyYards),
    Byte("Away Possession Minutes", &GameRecord::AwayTopMin),
    Byte("Away Possession Seconds", &GameRecord::AwayTopSec),
    Byte("Home Score", &GameRecord::HomeScore),
    Byte("Home First Downs", &GameRecord::HomeFirstDowns),
    Byte("Home Rushing Attempts", &GameRecord::HomeRushAtt),
    Integer("Home Rushing Yards", &GameRecord::HomeRushYards),
    Integer("Home Passing Yards", &GameRecord::HomePassYards),
    Byte("Home Passes Attempted", &GameRecord::HomePassAtt),
    Byte("Home Passes Completed", &GameRecord::HomePassComp),
    Byte("Home Interceptions", &GameRecord::HomeInt),
    Integer("Home Return Yards", &GameRecord::HomeReturnYards),
    Byte("Home Fumbles", &GameRecord::HomeFumbles),
    Byte("Home Fumbles Lost", &GameRecord::HomeFumblesLost),
    Byte("Home Sacks", &GameRecord::HomeSacks),
    Integer("Home Sack Yards", &GameRecord::HomeSackYards),
    Byte("Home Penalties", &GameRecord::HomePenalties),
    Integer("Home Penalty Yards", &GameRecord::HomePenaltyYards),
    Byte("Home Possession Minutes", &GameRecord::HomeTopMin),
    Byte("Home Possession Seconds", &GameRecord::HomeTopSec),
};

bool IsTimeOfPossession(int box) {
  return box == 18 || box == 19 || box == 35 || box == 36;
}

// A number as currency: four decimals, halves to even; none outside the range.
std::optional<int64_t> CurrencyOf(double value) {
  const double scaled = rt::RoundHalfEven(value * static_cast<double>(kCurrencyScale));
  const double limit = std::ldexp(1.0, 63);
  if (!(scaled >= -limit && scaled < limit)) return std::nullopt;
  return CurrencyFromValue(value);
}

// What the user typed, as a message quotes it: one short line at most.
std::string Quoted(const std::string& text) {
  return QuoteTyped(text);
}

// The range of the line or the total, as the stat-file import checks it.
const ValueRange& CurrencyRange(int64_t GameRecord::*field) {
  return field == &GameRecord::Spread ? kSpreadRange : kTotalRange;
}

// A line or total box as the reader takes it: a number within its range,
// an empty box 0.
NumberBox CurrencyBox(const std::string& name, const ValueRange& range) {
  return {name, false, range.low, range.high, 0.0};
}

// Converts box `box` into `record`.
EntryRefusal ConvertBox(int box, const std::string& text, int year, GameRecord& record,
                        const EntrySeparators& separators) {
  const BoxField& field = kBoxes[box];
  const std::string name = field.name;
  if (field.kind == BoxKind::Date) {
    const auto date = rt::ParseDateIn(text, separators.date);
    if (!date) return {NoDateMessage(text, separators.date), box};
    // A date of the game's season.
    if (!IsDateOfSeason(*date, year))
      return {name + " must fall in the " + std::to_string(year) + " season, " +
                  SeasonDatesText(year, separators.date) + ", not " + Quoted(text) + ".",
              box};
    record.GameDate = *date;
    return {};
  }
  // A number box: the line and total within their ranges, the statistics
  // whole numbers that fit their fields; an empty box is 0.
  NumberBox number{name, true, 0.0, 255.0, 0.0};
  if (field.kind == BoxKind::Currency) number = CurrencyBox(name, CurrencyRange(field.currency));
  if (field.kind == BoxKind::Integer) number.low = -32768.0, number.high = 32767.0;
  const TypedNumber typed = ReadTypedNumber(text, number, separators.decimal);
  if (!typed.taken()) return {typed.refusal, box};
  if (field.kind == BoxKind::Currency)
    record.*field.currency = CurrencyFromValue(typed.value);
  else if (field.kind == BoxKind::Byte)
    record.*field.byte = static_cast<uint8_t>(typed.value);
  else
    record.*field.integer = static_cast<int16_t>(typed.value);
  return {};
}

// Converts a team box into a team field. A team other than the record's must
// play in the season.
EntryRefusal ConvertTeam(const TeamBox& box, const std::string& shown_text, int year,
                         const std::string& name, int control, uint8_t& team) {
  int index = team;
  if (box.team != kTyped) {
    if (box.team < 0 || box.team > 255)
      return {name + " " + std::to_string(box.team) + " is no team index.", control};
    index = box.team;
  } else if (box.text != shown_text) {
    // Only the name the team bears that season: "Houston" is no team of 2001.
    index = SeasonTeamIndexFromName(box.text, year);
    if (index < 1 || index > kTeamCount)
      return {name + " " + Quoted(box.text) + " names no team of " + std::to_string(year) +
                  "; pick one from the list.",
              control};
  }
  if (index != team && !IsTeamOfSeason(index, year))
    return {name + " " + Quoted(box.text) + " did not play in " + std::to_string(year) + ".",
            control};
  team = static_cast<uint8_t>(index);
  return {};
}

// A game the import would refuse: a team against itself, or a score for a
// playoff placeholder (whose home team is its away team until the teams are
// known). `record` is the game as it was, `result` as it would be.
EntryRefusal CheckTeams(const GameRecord& record, const GameRecord& result, int year, bool city) {
  if (result.HomeTeam != result.AwayTeam) return {};
  const bool home_changed = result.HomeTeam != record.HomeTeam;
  if (home_changed || result.AwayTeam != record.AwayTeam) {
    const std::string team = Quoted(TeamNameOf(result.HomeTeam, year, city));
    if (home_changed)
      return {"Home Team " + team + " is the away team too: a team cannot play itself.",
              kHomeTeamControl};
    return {"Away Team " + team + " is the home team too: a team cannot play itself.",
            kAwayTeamControl};
  }
  if (!IsPlayed(result)) return {};
  const int score_box = result.AwayScore != 0 ? 3 : 3 + kHomeBlockOffset;
  return {
      "This game is a placeholder whose teams are not known yet, so it takes no score; "
      "pick its Away Team and Home Team first.",
      score_box};
}

// Converts the surface box into the surface field.
EntryRefusal ConvertSurface(const GameEntry& entry, const std::string& shown_text,
                            GameRecord& record) {
  if (entry.surface != kTyped) {
    if (entry.surface < 0 || entry.surface > 255)
      return {"Surface " + std::to_string(entry.surface) + " is no surface code.", kSurfaceControl};
    record.Surface = static_cast<uint8_t>(entry.surface);
    return {};
  }
  if (entry.surface_text == shown_text) return {};
  for (int code = 0; code <= 3; ++code)
    if (entry.surface_text == SurfaceName(code)) {
      record.Surface = static_cast<uint8_t>(code);
      return {};
    }
  return {"Surface must be Grass, Turf, Dome or ???, not " + Quoted(entry.surface_text) + ".",
          kSurfaceControl};
}

}  // namespace

std::vector<ListTeam> TeamList(int year, bool city) {
  std::vector<ListTeam> list;
  for (int team = 1; team <= kTeamCount; ++team)
    list.push_back({TeamNameOf(team, year, city), team});
  return list;
}

std::string LineText(int64_t currency, char decimal_separator) {
  return rt::LocaleText(CurrencyValue(currency), decimal_separator);
}

GameEntry ShowGameEntry(const GameRecord& record, int year, bool city,
                        const EntrySeparators& separators) {
  GameEntry entry;
  entry.away = {TeamNameOf(record.AwayTeam, year, city), record.AwayTeam};
  entry.home = {TeamNameOf(record.HomeTeam, year, city), record.HomeTeam};
  entry.surface_text = SurfaceName(record.Surface);
  entry.surface = record.Surface;
  for (int box = 0; box < kEntryBoxes; ++box) {
    const BoxField& field = kBoxes[box];
    std::string& text = entry.boxes[box];
    switch (field.kind) {
      case BoxKind::Date:
        text = rt::DateFormText(record.GameDate, separators.date);
        break;
      case BoxKind::Currency:
        text = LineText(record.*field.currency, separators.decimal);
        break;
      case BoxKind::Byte:
        text = IsTimeOfPossession(box) ? rt::Format(record.*field.byte, "00")
                                       : std::to_string(record.*field.byte);
        break;
      case BoxKind::Integer:
        text = std::to_string(record.*field.integer);
        break;
    }
  }
  return entry;
}

std::string EntryBoxName(int box) {
  return box >= 0 && box < kEntryBoxes ? kBoxes[box].name : "";
}

EntryRefusal ApplyGameEntry(const GameEntry& entry, int year, bool city, GameRecord& record,
                            const EntrySeparators& separators) {
  const GameEntry shown = ShowGameEntry(record, year, city, separators);
  GameRecord result = record;
  // In tab order, so the focus goes back to the first control that is refused.
  if (auto r = ConvertTeam(entry.away, shown.away.text, year, "Away Team", kAwayTeamControl,
                           result.AwayTeam);
      r.refused())
    return r;
  if (auto r = ConvertTeam(entry.home, shown.home.text, year, "Home Team", kHomeTeamControl,
                           result.HomeTeam);
      r.refused())
    return r;
  for (int box = 0; box < kEntryBoxes; ++box) {
    if (box == kLineBox)
      if (auto r = ConvertSurface(entry, shown.surface_text, result); r.refused()) return r;
    if (entry.boxes[box] == shown.boxes[box]) continue;
    if (auto r = ConvertBox(box, entry.boxes[box], year, result, separators); r.refused()) return r;
  }
  if (auto r = CheckTeams(record, result, year, city); r.refused()) return r;
  record = result;
  return {};
}

EntryRefusal SaveGameEntry(SeasonFileEditor& editor, const GameHandle& handle,
                           const GameEntry& entry, bool city, const EntrySeparators& separators) {
  EntryRefusal refusal;
  const std::string error = editor.SaveGame(handle, [&](GameRecord& record) {
    refusal = ApplyGameEntry(entry, handle.year, city, record, separators);
    return refusal.text;
  });
  if (refusal.refused()) return refusal;
  return {error, -1};
}

bool EntryKeyPasses(int box, char key, const EntrySeparators& separators) {
  // Both decimal separators and "-" in every box: the one the boxes do not
  // take is refused by name when the box is left.
  if (NumberKeyPasses(key, true)) return true;
  return box == kDateBox && (key == '/' || key == separators.date.separator);
}

std::string DateFormatMessage(const rt::DateForm& form) {
  return "Date must be in the format " + rt::DateFormName(form);
}

std::string NoDateMessage(const std::string& text, const rt::DateForm& form) {
  const std::optional<rt::CivilDate> parts = rt::DatePartsIn(text, form);
  if (!parts) return DateFormatMessage(form);
  // A month out of range may be the day and month typed the other way round.
  const bool month =
      parts->year >= 100 && parts->year <= 9999 && (parts->month < 1 || parts->month > 12);
  return "Date " + Quoted(text) + " does not exist: " + rt::WhyNoDate(*parts) +
         (month ? "; the format is " + rt::DateFormName(form) : "") + ".";
}

std::vector<LinesRow> LinesRows(const std::vector<GameRecord>& games, int year, bool city,
                                char decimal_separator) {
  std::vector<LinesRow> rows;
  for (const GameRecord& r : games)
    rows.push_back({TeamNameOf(r.HomeTeam, year, city), LineText(r.Spread, decimal_separator),
                    LineText(r.Total, decimal_separator), TeamNameOf(r.AwayTeam, year, city)});
  return rows;
}

std::optional<int64_t> LinesCellValue(const std::string& text, char decimal_separator) {
  const TypedNumber typed = ReadTypedNumber(text, {"Cell", false, {}, {}, 0.0}, decimal_separator);
  return typed.taken() ? CurrencyOf(typed.value) : std::nullopt;
}

std::string SaveWeekLines(SeasonFileEditor& editor, const SeasonWeek& week,
                          const std::vector<LinesTexts>& rows, char decimal_separator) {
  if (static_cast<int>(rows.size()) != week.games())
    return editor.Failed("The grid has " + std::to_string(rows.size()) + " rows but " +
                         week.label() + " has " + std::to_string(week.games()) +
                         " games; show the week again.");
  return editor.SaveWeek(week, [&](int g, GameRecord& record) {
    // Both cells are read before the row is changed.
    const LinesTexts& row = rows[g];
    const std::string where = "Row " + std::to_string(g + 1) + ": ";
    const TypedNumber spread =
        ReadTypedNumber(row.line, CurrencyBox(where + "Line", kSpreadRange), decimal_separator);
    if (!spread.taken()) return spread.refusal;
    const TypedNumber total =
        ReadTypedNumber(row.total, CurrencyBox(where + "O / U", kTotalRange), decimal_separator);
    if (!total.taken()) return total.refusal;
    record.Spread = CurrencyFromValue(spread.value);
    record.Total = CurrencyFromValue(total.value);
    return std::string();
  });
}

float LinesMenuWeek(const SeasonArrays& arrays, int index) {
  const int first = arrays.YearFirstWeek.empty() ? 0 : arrays.YearFirstWeek[0];
  return static_cast<float>(first + index);
}

std::string LinesEditorText(int key, const std::string& cell_text) {
  if (key == 0 || key == 9 || key == 13) return cell_text;
  return std::string(1, static_cast<char>(key));
}

}  // namespace tavex
