#include "season/stat_file.h"

#include <cmath>
#include <variant>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"
#include "season/record_checks.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

enum class Kind { Integer, Byte, Team, Currency, Date, Action };

using Field = std::variant<std::monostate, int16_t GameRecord::*, uint8_t GameRecord::*,
                           int64_t GameRecord::*, double GameRecord::*>;

// One value of a game line: what it holds, its name in messages, the field it
// fills and the range it must lie in (for numbers other than teams).
struct StatValue {
  Kind kind;
  const char* name;
  Field field;
  double low = 0;
  double high = 0;
};

constexpr double kByteLow = 0, kByteHigh = 255;
constexpr double kIntLow = -32768, kIntHigh = 32767;

// The 43 values of a game, in file order.
const StatValue kValues[kStatValuesPerGame] = {
    {Kind::Integer, "year", &GameRecord::Year, kFirstSeasonYear, kLastSeasonYear},
    {Kind::Byte, "week", &GameRecord::Week, 1, kLastWeekOfSeason},
    {Kind::Date, "date", &GameRecord::GameDate},
    {Kind::Byte, "surface", &GameRecord::Surface, kByteLow, kByteHigh},
    {Kind::Team, "away team", &GameRecord::AwayTeam},
    {Kind::Team, "home team", &GameRecord::HomeTeam},
    {Kind::Currency, "spread", &GameRecord::Spread, kSpreadRange.low, kSpreadRange.high},
    {Kind::Currency, "total", &GameRecord::Total, kTotalRange.low, kTotalRange.high},
    {Kind::Byte, "away score", &GameRecord::AwayScore, kByteLow, kByteHigh},
    {Kind::Byte, "home score", &GameRecord::HomeScore, kByteLow, kByteHigh},
    {Kind::Integer, "away rushing yards", &GameRecord::AwayRushYards, kIntLow, kIntHigh},
    {Kind::Byte, "away rushing attempts", &GameRecord::AwayRushAtt, kByteLow, kByteHigh},
    {Kind::Byte, "away passes completed", &GameRecord::AwayPassComp, kByteLow, kByteHigh},
    {Kind::Byte, "away passes attempted", &GameRecord::AwayPassAtt, kByteLow, kByteHigh},
    {Kind::Integer, "away passing yards", &GameRecord::AwayPassYards, kIntLow, kIntHigh},
    {Kind::Byte, "away interceptions", &GameRecord::AwayInt, kByteLow, kByteHigh},
    {Kind::Byte, "away fumbles", &GameRecord::AwayFumbles, kByteLow, kByteHigh},
    {Kind::Byte, "away fumbles lost", &GameRecord::AwayFumblesLost, kByteLow, kByteHigh},
    {Kind::Byte, "away penalties", &GameRecord::AwayPenalties, kByteLow, kByteHigh},
    {Kind::Integer, "away penalty yards", &GameRecord::AwayPenaltyYards, kIntLow, kIntHigh},
    {Kind::Integer, "away return yards", &GameRecord::AwayReturnYards, kIntLow, kIntHigh},
    {Kind::Byte, "away first downs", &GameRecord::AwayFirstDowns, kByteLow, kByteHigh},
    {Kind::Byte, "away sacks", &GameRecord::AwaySacks, kByteLow, kByteHigh},
    {Kind::Integer, "away sack yards", &GameRecord::AwaySackYards, kIntLow, kIntHigh},
    {Kind::Byte, "away possession minutes", &GameRecord::AwayTopMin, kByteLow, kByteHigh},
    {Kind::Byte, "away possession seconds", &GameRecord::AwayTopSec, kByteLow, kByteHigh},
    {Kind::Integer, "home rushing yards", &GameRecord::HomeRushYards, kIntLow, kIntHigh},
    {Kind::Byte, "home rushing attempts", &GameRecord::HomeRushAtt, kByteLow, kByteHigh},
    {Kind::Byte, "home passes completed", &GameRecord::HomePassComp, kByteLow, kByteHigh},
    {Kind::Byte, "home passes attempted", &GameRecord::HomePassAtt, kByteLow, kByteHigh},
    {Kind::Integer, "home passing yards", &GameRecord::HomePassYards, kIntLow, kIntHigh},
    {Kind::Byte, "home interceptions", &GameRecord::HomeInt, kByteLow, kByteHigh},
    {Kind::Byte, "home fumbles", &GameRecord::HomeFumbles, kByteLow, kByteHigh},
    {Kind::Byte, "home fumbles lost", &GameRecord::HomeFumblesLost, kByteLow, kByteHigh},
    {Kind::Byte, "home penalties", &GameRecord::HomePenalties, kByteLow, kByteHigh},
    {Kind::Integer, "home penalty yards", &GameRecord::HomePenaltyYards, kIntLow, kIntHigh},
    {Kind::Integer, "home return yards", &GameRecord::HomeReturnYards, kIntLow, kIntHigh},
    {Kind::Byte, "home first downs", &GameRecord::HomeFirstDowns, kByteLow, kByteHigh},
    {Kind::Byte, "home sacks", &GameRecord::HomeSacks, kByteLow, kByteHigh},
    {Kind::Integer, "home sack yards", &GameRecord::HomeSackYards, kIntLow, kIntHigh},
    {Kind::Byte, "home possession minutes", &GameRecord::HomeTopMin, kByteLow, kByteHigh},
    {Kind::Byte, "home possession seconds", &GameRecord::HomeTopSec, kByteLow, kByteHigh},
    {Kind::Action, "action", std::monostate{}, kIntLow, kIntHigh},
};

std::string RangeText(double low, double high) {
  return tavex::RangeText(ValueRange{low, high});
}

// The byte-order mark that some editors put at the start of a UTF-8 file.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Converts one value into its field (or the action). Returns an error text,
// empty when the value fits. Values are read in file order, so a team is
// checked against the line's year.
std::string StoreValue(const StatValue& value_def, const std::string& typed, StatLine& line) {
  const std::string quoted = QuoteTyped(typed);
  const std::string text = ShortTyped(typed);
  if (value_def.kind == Kind::Date) {
    const auto date = rt::ParseDate(typed);
    if (!date) return quoted + " is not a date";
    const int year = line.record.Year;
    if (!IsDateOfSeason(*date, year))
      return quoted + " is not a date of the " + std::to_string(year) + " season (" +
             SeasonDatesText(year) + ")";
    line.record.GameDate = *date;
    return "";
  }
  if (typed.empty()) return "it is empty, not a number";
  if (!rt::IsNumeric(typed)) return quoted + " is not a number";
  double value = 0;
  try {
    value = rt::Val(typed);
  } catch (const RunTimeError&) {
    return text + " is too large a number";
  }
  if (!std::isfinite(value)) return quoted + " is not a number";
  if (value_def.kind == Kind::Currency) {
    if (value < value_def.low || value > value_def.high)
      return text + " is outside " + RangeText(value_def.low, value_def.high);
    line.record.*std::get<int64_t GameRecord::*>(value_def.field) = CurrencyFromValue(value);
    return "";
  }
  // Whole numbers round halves to even, as the run time converts them.
  const double whole = rt::RoundHalfEven(value);
  if (value_def.kind == Kind::Team) {
    const int year = line.record.Year;
    if (whole < 1 || whole > kTeamCount || !IsTeamOfSeason(static_cast<int>(whole), year))
      return text + " is not a team of " + std::to_string(year) + " (" + SeasonTeamsText(year) +
             ")";
    line.record.*std::get<uint8_t GameRecord::*>(value_def.field) = static_cast<uint8_t>(whole);
    return "";
  }
  if (whole < value_def.low || whole > value_def.high)
    return text + " is outside " + RangeText(value_def.low, value_def.high);
  switch (value_def.kind) {
    case Kind::Byte:
      line.record.*std::get<uint8_t GameRecord::*>(value_def.field) = static_cast<uint8_t>(whole);
      break;
    case Kind::Action:
      line.action = static_cast<int16_t>(whole);
      break;
    default:
      line.record.*std::get<int16_t GameRecord::*>(value_def.field) = static_cast<int16_t>(whole);
      break;
  }
  return "";
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitStatValues(std::string_view line) {
  std::vector<std::string> values;
  size_t pos = 0;
  const size_t n = line.size();
  while (true) {
    while (pos < n && (line[pos] == ' ' || line[pos] == '\t'))
      ++pos;
    if (pos < n && line[pos] == '"') {
      const size_t close = line.find('"', pos + 1);
      const size_t end = close == std::string_view::npos ? n : close;
      values.emplace_back(line.substr(pos + 1, end - pos - 1));
      pos = std::min(line.find(',', end), n);
    } else {
      const size_t end = std::min(line.find(',', pos), n);
      std::string_view value = line.substr(pos, end - pos);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
      values.emplace_back(value);
      pos = end;
    }
    if (pos >= n) break;
    ++pos;  // the comma
  }
  return values;
}

namespace {

// A value of a stat file and where it stands.
struct PlacedValue {
  std::string text;
  int line = 0;    // the file's line, from 1
  int number = 0;  // the value's number on that line, from 1
};

// Whether a line's last value is followed by a comma, outside quotes: the
// game goes on on the next line.
bool EndsWithComma(std::string_view line) {
  bool quoted = false;
  char last = ' ';
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c != ' ' && c != '\t') last = c;
  }
  return last == ',' && !quoted;
}

// Reads one game of 43 values into `game`; returns the error text, empty
// when every value fits. The game is named by the line of its first value
// (and that value's number on its line, when the game starts inside a line);
// a value on a later line says so.
std::string ReadGame(const std::vector<PlacedValue>& values, StatLine& game) {
  const PlacedValue& first = values.front();
  std::string where = "Line " + std::to_string(first.line);
  if (first.number > 1)
    where += " (the game that starts at its value " + std::to_string(first.number) + ")";
  game.line_number = first.line;
  for (int v = 0; v < kStatValuesPerGame; ++v) {
    const std::string fault = StoreValue(kValues[v], values[v].text, game);
    if (fault.empty()) continue;
    std::string name = kValues[v].name;
    if (values[v].line != first.line) name += ", on line " + std::to_string(values[v].line);
    return where + ", value " + std::to_string(v + 1) + " (" + name + "): " + fault + ".";
  }
  if (game.record.HomeTeam == game.record.AwayTeam)
    return where + ", value 6 (home team): " + std::to_string(game.record.HomeTeam) +
           " is the away team too.";
  return "";
}

}  // namespace

bool ParseStatFile(std::string_view text, std::vector<StatLine>& lines, std::string& error) {
  lines.clear();
  error.clear();
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  // The values of the game being read; a game may span lines.
  std::vector<PlacedValue> game;
  int line_number = 0;
  size_t start = 0;
  while (start < text.size() && error.empty()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "Line " + std::to_string(line_number);

    // 1. Lines end in CR LF or LF: a carriage return alone is refused as
    //    what it is, before it makes one long line of several.
    if (const size_t cr = line.find('\r'); cr != std::string_view::npos) {
      error = where + " has a line end of a carriage return (CR) alone, after its " +
              std::to_string(cr) +
              " characters; a stat file's lines end in CR LF or LF, so its lines cannot be "
              "told apart. Save the file with CR LF line ends and import it again.";
      break;
    }
    if (IsBlankLine(line)) continue;
    // 2. A line far longer than a game is refused before it is split.
    if (line.size() > kMaxStatLineLength) {
      error = where + " is " + std::to_string(line.size()) +
              " characters long; a game line is at most " + std::to_string(kMaxStatLineLength) +
              ".";
      break;
    }
    // 3. Its values, each ending at a comma or the line's end; a comma at
    //    the line's end adds no value (the next one is on the next line).
    std::vector<std::string> values = SplitStatValues(line);
    if (EndsWithComma(line)) values.pop_back();
    int number = 0;
    for (std::string& value : values) {
      game.push_back({std::move(value), line_number, ++number});
      if (game.size() < static_cast<size_t>(kStatValuesPerGame)) continue;
      // 4. 43 values make a game.
      StatLine read;
      error = ReadGame(game, read);
      if (!error.empty()) break;
      if (!lines.empty() && read.record.Year != lines.front().record.Year) {
        error = "Line " + std::to_string(read.line_number) + " is a game of " +
                std::to_string(read.record.Year) + ", but the file's first game is of " +
                std::to_string(lines.front().record.Year) +
                "; a stat file holds the games of one season.";
        break;
      }
      lines.push_back(std::move(read));
      game.clear();
    }
  }
  if (error.empty() && !game.empty())
    error = "The file ends inside the game that starts on line " +
            std::to_string(game.front().line) +
            (game.front().number > 1 ? " (at its value " + std::to_string(game.front().number) + ")"
                                     : std::string()) +
            ": it has " + CountOf(static_cast<long long>(game.size()), "value", "values") +
            ", and a game is " + std::to_string(kStatValuesPerGame) + " values.";
  if (error.empty() && lines.empty()) error = "The file holds no games.";
  if (!error.empty()) lines.clear();
  return error.empty();
}

bool ReadStatFile(const std::filesystem::path& path, std::vector<StatLine>& lines,
                  std::string& error) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    lines.clear();
    error = "The file cannot be read.";
    return false;
  }
  return ParseStatFile(*bytes, lines, error);
}

}  // namespace tavex
