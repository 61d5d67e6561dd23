#include "season/stat_file.h"

#include <cmath>
#include <variant>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

enum class Kind { Integer, Byte, Team, Currency, Date, Action };

using Field = std::variant<std::monostate, int16_t GameRecord::*, uint8_t GameRecord::*,
                           int64_t GameRecord::*, double GameRecord::*>;

struct StatValue {
  Kind kind;
  const char* name;
  Field field;
};

// The 43 values of a game, in file order.
const StatValue kValues[kStatValuesPerGame] = {
    {Kind::Integer, "year", &GameRecord::Year},
    {Kind::Byte, "week", &GameRecord::Week},
    {Kind::Date, "date", &GameRecord::GameDate},
    {Kind::Byte, "surface", &GameRecord::Surface},
    {Kind::Team, "away team", &GameRecord::AwayTeam},
    {Kind::Team, "home team", &GameRecord::HomeTeam},
    {Kind::Currency, "spread", &GameRecord::Spread},
    {Kind::Currency, "total", &GameRecord::Total},
    {Kind::Byte, "away score", &GameRecord::AwayScore},
    {Kind::Byte, "home score", &GameRecord::HomeScore},
    {Kind::Integer, "away rushing yards", &GameRecord::AwayRushYards},
    {Kind::Byte, "away rushing attempts", &GameRecord::AwayRushAtt},
    {Kind::Byte, "away passes completed", &GameRecord::AwayPassComp},
    {Kind::Byte, "away passes attempted", &GameRecord::AwayPassAtt},
    {Kind::Integer, "away passing yards", &GameRecord::AwayPassYards},
    {Kind::Byte, "away interceptions", &GameRecord::AwayInt},
    {Kind::Byte, "away fumbles", &GameRecord::AwayFumbles},
    {Kind::Byte, "away fumbles lost", &GameRecord::AwayFumblesLost},
    {Kind::Byte, "away penalties", &GameRecord::AwayPenalties},
    {Kind::Integer, "away penalty yards", &GameRecord::AwayPenaltyYards},
    {Kind::Integer, "away return yards", &GameRecord::AwayReturnYards},
    {Kind::Byte, "away first downs", &GameRecord::AwayFirstDowns},
    {Kind::Byte, "away sacks", &GameRecord::AwaySacks},
    {Kind::Integer, "away sack yards", &GameRecord::AwaySackYards},
    {Kind::Byte, "away possession minutes", &GameRecord::AwayTopMin},
    {Kind::Byte, "away possession seconds", &GameRecord::AwayTopSec},
    {Kind::Integer, "home rushing yards", &GameRecord::HomeRushYards},
    {Kind::Byte, "home rushing attempts", &GameRecord::HomeRushAtt},
    {Kind::Byte, "home passes completed", &GameRecord::HomePassComp},
    {Kind::Byte, "home passes attempted", &GameRecord::HomePassAtt},
    {Kind::Integer, "home passing yards", &GameRecord::HomePassYards},
    {Kind::Byte, "home interceptions", &GameRecord::HomeInt},
    {Kind::Byte, "home fumbles", &GameRecord::HomeFumbles},
    {Kind::Byte, "home fumbles lost", &GameRecord::HomeFumblesLost},
    {Kind::Byte, "home penalties", &GameRecord::HomePenalties},
    {Kind::Integer, "home penalty yards", &GameRecord::HomePenaltyYards},
    {Kind::Integer, "home return yards", &GameRecord::HomeReturnYards},
    {Kind::Byte, "home first downs", &GameRecord::HomeFirstDowns},
    {Kind::Byte, "home sacks", &GameRecord::HomeSacks},
    {Kind::Integer, "home sack yards", &GameRecord::HomeSackYards},
    {Kind::Byte, "home possession minutes", &GameRecord::HomeTopMin},
    {Kind::Byte, "home possession seconds", &GameRecord::HomeTopSec},
    {Kind::Action, "action", std::monostate{}},
};

// The largest value a currency field holds.
constexpr double kCurrencyLimit = 922337203685477.0;

// Converts one value into its field (or the action). Returns an error text,
// empty when the value fits.
std::string StoreValue(const StatValue& value_def, const std::string& text, StatLine& line) {
  const std::string quoted = "\"" + text + "\"";
  if (value_def.kind == Kind::Date) {
    const auto date = rt::ParseDate(text);
    if (!date) return quoted + " is not a date";
    line.record.GameDate = *date;
    return "";
  }
  if (text.empty()) return "it is empty, not a number";
  if (!rt::IsNumeric(text)) return quoted + " is not a number";
  const double value = rt::Val(text);
  if (!std::isfinite(value)) return quoted + " is not a number";
  if (value_def.kind == Kind::Currency) {
    if (std::fabs(value) > kCurrencyLimit) return text + " is too large";
    line.record.*std::get<int64_t GameRecord::*>(value_def.field) = CurrencyFromValue(value);
    return "";
  }
  // Whole numbers round halves to even, as the run time converts them.
  const double whole = rt::RoundHalfEven(value);
  switch (value_def.kind) {
    case Kind::Byte:
      if (whole < 0 || whole > 255) return text + " is outside 0 to 255";
      line.record.*std::get<uint8_t GameRecord::*>(value_def.field) = static_cast<uint8_t>(whole);
      return "";
    case Kind::Team:
      if (whole < 0 || whole > 31) return text + " is not a team index (0 to 31)";
      line.record.*std::get<uint8_t GameRecord::*>(value_def.field) = static_cast<uint8_t>(whole);
      return "";
    default:
      if (whole < -32768 || whole > 32767) return text + " is outside -32768 to 32767";
      if (value_def.kind == Kind::Action)
        line.action = static_cast<int16_t>(whole);
      else
        line.record.*std::get<int16_t GameRecord::*>(value_def.field) = static_cast<int16_t>(whole);
      return "";
  }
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

bool ParseStatFile(std::string_view text, std::vector<StatLine>& lines, std::string& error) {
  lines.clear();
  error.clear();
  int line_number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlankLine(line)) continue;

    const std::string where = "Line " + std::to_string(line_number);
    const std::vector<std::string> values = SplitStatValues(line);
    if (values.size() != kStatValuesPerGame) {
      error = where + " holds " + std::to_string(values.size()) + " values; a game is " +
              std::to_string(kStatValuesPerGame) + " values.";
      break;
    }
    StatLine game;
    game.line_number = line_number;
    for (int v = 0; v < kStatValuesPerGame && error.empty(); ++v) {
      const std::string fault = StoreValue(kValues[v], values[v], game);
      if (!fault.empty())
        error = where + ", value " + std::to_string(v + 1) + " (" + kValues[v].name +
                "): " + fault + ".";
    }
    if (!error.empty()) break;
    if (!lines.empty() && game.record.Year != lines.front().record.Year) {
      error = where + " is a game of " + std::to_string(game.record.Year) +
              ", but the file's first game is of " + std::to_string(lines.front().record.Year) +
              "; a stat file holds the games of one season.";
      break;
    }
    lines.push_back(std::move(game));
  }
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
