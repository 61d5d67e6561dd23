#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entry/season_file_editor.h"
#include "platform/dates.h"
#include "season/game_record.h"

namespace tavex {

// The text boxes of the Input Stats window: 0 the date, 1 the line, 2 the
// total; 3 to 19 the away team's box score and 20 to 36 the home team's, box
// k of the away block and k + 17 of the home block holding one statistic.
inline constexpr int kEntryBoxes = 37;
inline constexpr int kDateBox = 0;
inline constexpr int kLineBox = 1;
inline constexpr int kTotalBox = 2;
inline constexpr int kHomeBlockOffset = 17;

// The other controls a refusal can name (the boxes are named by number).
inline constexpr int kAwayTeamControl = 100;
inline constexpr int kHomeTeamControl = 101;
inline constexpr int kSurfaceControl = 102;

// A team or surface the user typed rather than picked: read from the text.
inline constexpr int kTyped = -1;

// The separators the user types into and sees in the boxes: the locale's
// decimal separator ("." or ",") and date form (month/day/year with "/",
// day.month.year with "." ...). Files keep a period and the date as a number
// whatever they are.
struct EntrySeparators {
  char decimal = '.';
  rt::DateForm date;
};

// The message of a date box that holds no date in `form`: "Date must be in
// the format MM/DD/YYYY" (or "DD.MM.YYYY" ...).
std::string DateFormatMessage(const rt::DateForm& form = {});

// The message of a date box whose text is no date in `form`: a text in the
// form naming a day that does not exist says so ("Date "31.02.2002" does not
// exist: February 2002 has 28 days."); any other text gets DateFormatMessage.
std::string NoDateMessage(const std::string& text, const rt::DateForm& form = {});

// A line of a team list: the name shown and the team index it stands for.
// Two teams can bear one name ("Los Angeles" up to 1994); the index tells them apart.
struct ListTeam {
  std::string name;
  int team = 0;
};

// The team lists of the Input Stats window: teams 1 to 31 in order, named
// for the season in the city or nickname style.
std::vector<ListTeam> TeamList(int year, bool city);

// A team box: its text, and the team it stands for. Showing a game sets the
// record's team, picking a list line that line's team; typing sets kTyped.
struct TeamBox {
  std::string text;
  int team = kTyped;
  friend bool operator==(const TeamBox&, const TeamBox&) = default;
};

// What the Input Stats window holds of one game.
struct GameEntry {
  TeamBox away;
  TeamBox home;
  std::string surface_text;
  int surface = kTyped;  // the surface code shown or picked; kTyped: read the text
  std::array<std::string, kEntryBoxes> boxes;
  friend bool operator==(const GameEntry&, const GameEntry&) = default;
};

// A game record as the window shows it: team names of the season in the
// given style, the date in the date form (rt::DateFormText), the line and total as plain numbers
// with the decimal separator, times of possession with two digits, other numbers in decimal. A
// surface code above 3 shows "???" and is kept.
GameEntry ShowGameEntry(const GameRecord& record, int year, bool city,
                        const EntrySeparators& separators = {});

// A control's value that cannot be stored: the message, and the control to
// give the focus back (a box number or one of the controls above).
struct EntryRefusal {
  std::string text;
  int control = -1;
  bool refused() const { return !text.empty(); }
};

// The name of a box in messages: "Date", "Line", "Away Sacks" ...
std::string EntryBoxName(int box);

// Converts every control into `record` (the game as the file has it): a
// team's index, the surface, the date read in the date form only, the line
// and total as currency (four decimals, halves to even), the byte and 16-bit
// boxes as whole numbers. Every number box is read by ReadTypedNumber: one
// number and nothing else ("3-1" is refused, not read as 3; blanks around it
// are allowed, an empty box is 0) typed with the user's decimal separator
// (the other one, "3.5" under a decimal comma, is refused by name, never
// read as 35); a fraction in a whole-number box ("3,5" sacks) is refused,
// never rounded. A control whose text is what the record shows keeps the record's value.
// What the stat-file import refuses is refused here too, naming the control:
// a team that does not play in the season, a game of a team against itself,
// a score for a playoff placeholder, a line or total outside kSpreadRange or
// kTotalRange, a date outside the season (IsDateOfSeason). A typed team name
// is taken only when it is that team's name in the season
// (SeasonTeamIndexFromName: "Houston" names no team of 2001). Every control
// is checked before the record is touched: on a refusal `record` is
// unchanged. Messages quote at most a short line of what was typed.
EntryRefusal ApplyGameEntry(const GameEntry& entry, int year, bool city, GameRecord& record,
                            const EntrySeparators& separators = {});

// Saves the whole game through its handle: the record is read, converted as
// above, written and mirrored. A refusal or a file error comes back (an error
// names no control); a warning of a saved game is left in editor.warning().
EntryRefusal SaveGameEntry(SeasonFileEditor& editor, const GameHandle& handle,
                           const GameEntry& entry, bool city,
                           const EntrySeparators& separators = {});

// Whether a key typed into box `box` is kept: what NumberKeyPasses keeps
// with a sign in every box; "/" and the date form's separator in the date box
// only.
bool EntryKeyPasses(int box, char key, const EntrySeparators& separators = {});

// The Enter Lines grid.

// A row of the grid: home team, line, total, away team.
struct LinesRow {
  std::string home;
  std::string line;
  std::string total;
  std::string away;
};

// The rows of a week's games, team names of the season in the given style,
// lines and totals with the decimal separator.
std::vector<LinesRow> LinesRows(const std::vector<GameRecord>& games, int year, bool city,
                                char decimal_separator = '.');

// A currency value as the grid and the Input Stats boxes show it: -3.5, 7, 0
// (with a decimal comma: -3,5).
std::string LineText(int64_t currency, char decimal_separator = '.');

// A Line or O / U cell as currency, read by ReadTypedNumber: 0 for an empty
// text; none for a text that is no number ("-", "1.2.3", the other decimal
// separator) or one beyond the currency range.
std::optional<int64_t> LinesCellValue(const std::string& text, char decimal_separator = '.');

// The line and total texts of a row.
struct LinesTexts {
  std::string line;
  std::string total;
};

// Writes the lines of every row of a found week (row g is game g) in one
// rewrite, then into GameLines. A row with a text that does not convert, or
// a line or total outside kSpreadRange or kTotalRange, keeps its record; the
// message names its row and column ("Row 3: Line must be a number from -100
// to 100, not ..."). Returns the
// refusals or an error text (then editor.failed(), as for rows that are not
// the week's games); empty when every row was written (a warning of the
// saved week is left in editor.warning()).
std::string SaveWeekLines(SeasonFileEditor& editor, const SeasonWeek& week,
                          const std::vector<LinesTexts>& rows, char decimal_separator = '.');

// The selected week (FormulaParams(13)) for the week menu's "Week 01" to
// "Week 22" (index 1 to 22): that week of the year box's season.
float LinesMenuWeek(const SeasonArrays& arrays, int index);

// The editor's text when it opens on a cell: the typed key alone, or for no
// key, Tab or Enter the cell's text (then selected whole).
std::string LinesEditorText(int key, const std::string& cell_text);

}  // namespace tavex
