/*
 * Holds the rules for which dates, teams and records belong to a season, along with the texts that
 * state those rules in messages. The predicates and their text functions are separate code, so a
 * changed limit has to be changed in both. GameRecordFault stands apart: it tests a whole record
 * but applies neither the date rule nor the teams' starting years.
 */
#include "season/record_checks.h"

#include "platform/dates.h"
#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

constexpr int kSecondExpansionYear = 1995;  // teams 5 and 14 play from this season on
constexpr int kThirdExpansionYear = 1999;   // team 31 plays from this season on

}  // namespace

std::string RangeText(const ValueRange& range) {
  return rt::CStr(range.low) + " to " + rt::CStr(range.high);
}

bool IsDateOfSeason(double date, int year) {
  // The upper bound is exclusive, so a date with a time of day on 30 June still counts.
  return date >= rt::DateSerial(year, 7, 1) && date < rt::DateSerial(year + 1, 7, 1);
}

std::string SeasonDatesText(int year, const rt::DateForm& form) {
  return rt::DateFormText(rt::DateSerial(year, 7, 1), form, true) + " to " +
         rt::DateFormText(rt::DateSerial(year + 1, 6, 30), form, true);
}

bool IsTeamOfSeason(int team, int year) {
  if (team < 1 || team > kTeamCount) return false;
  if ((team == 5 || team == 14) && year < kSecondExpansionYear) return false;
  if (team == 31 && year < kThirdExpansionYear) return false;
  return true;
}

std::string SeasonTeamsText(int year) {
  // Tests the latest year first, since 2001 would also pass the second test. 1998 gives "1 to 30".
  if (year >= kThirdExpansionYear) return "1 to 31";
  if (year >= kSecondExpansionYear) return "1 to 30";
  return "1 to 30 except 5 and 14";
}

std::string GameRecordFault(const GameRecord& r, int year) {
  if (r.Year != year)
    return "it is a game of " + std::to_string(r.Year) + ", not of " + std::to_string(year);
  if (r.Week < 1 || r.Week > kLastWeekOfSeason)
    return "its week is " + std::to_string(r.Week) + ", not 1 to " +
           std::to_string(kLastWeekOfSeason);
  const std::string teams =
      "its teams are " + std::to_string(r.HomeTeam) + " and " + std::to_string(r.AwayTeam);
  // Comes before the placeholder test so that equal but too high indices are refused as well.
  if (r.HomeTeam > kTeamCount || r.AwayTeam > kTeamCount)
    return teams + ", not teams 1 to " + std::to_string(kTeamCount);
  if (IsPlaceholder(r)) {
    if (IsPlayed(r))
      return "it has a score, but its home team is its away team (" + std::to_string(r.HomeTeam) +
             ")";
    return "";
  }
  // Zero is tested only after placeholders have returned: 0 and 0 without a score is accepted, 0
  // and 7 is not.
  if (r.HomeTeam == 0 || r.AwayTeam == 0)
    return teams + ", not teams 1 to " + std::to_string(kTeamCount);
  return "";
}

}  // namespace tavex
