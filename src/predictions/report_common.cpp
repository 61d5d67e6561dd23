/*
 * Keeps the two consensus folders and turns season data and file names into what the reports
 * print. Formula files are found by a folder scan, then copied or deleted by name, with `totals`
 * picking the folder in each call. The std::filesystem calls that touch the disk take an
 * error_code, so one failure becomes a message or a shorter list and the remaining names still get
 * their turn. WeekGames reads the season's flat arrays. A finished text goes out through
 * WriteReport, while an HTML page ends in EndReportPage.
 */
#include "predictions/report_common.h"

#include <algorithm>
#include <cctype>

#include "components/grid_html.h"
#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text_encoding.h"
#include "platform/typed_text.h"

namespace tavex {

namespace fs = std::filesystem;

fs::path ConsensusFolder(const fs::path& program_folder, bool totals) {
  return program_folder / (totals ? kTotalsConsensusFolder : kSidesConsensusFolder);
}

std::string CreateConsensusFolders(const fs::path& program_folder) {
  for (bool totals : {false, true}) {
    std::error_code ec;
    fs::create_directories(ConsensusFolder(program_folder, totals), ec);
    if (ec)
      return "Could not create " + ConsensusFolder(program_folder, totals).string() + ": " +
             ec.message();
  }
  return "";
}

std::vector<std::string> ListFormulaFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The increment takes an error code because the plain ++ throws. A failure ends the walk and
  // keeps the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    // The size test leaves out a file called just ".fla". The type check has its own error code,
    // so an entry whose type cannot be read is skipped without ending the walk.
    if (name.size() > 4 && name.ends_with(".fla") && it->is_regular_file(type_ec))
      names.push_back(name);
  }
  auto lower = [](std::string s) {
    for (char& c : s)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Names that differ only in case, such as "A.fla" and "a.fla", fall back to byte order. Without
  // that their order would depend on the folder scan, as std::sort is not stable.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::vector<std::string> CopyToConsensus(const fs::path& program_folder,
                                         const std::vector<std::string>& names, bool totals) {
  std::vector<std::string> errors;
  const fs::path target = ConsensusFolder(program_folder, totals);
  for (const std::string& name : names) {
    // Only a plain name of the program folder.
    if (!IsPlainFileName(name)) {
      errors.push_back("Not a file of " + program_folder.string() + ": " + VisibleText(name));
      continue;
    }
    std::error_code ec;
    // A copy already in the consensus folder is replaced; without overwrite_existing it would be
    // reported as an error.
    fs::copy_file(program_folder / name, target / name, fs::copy_options::overwrite_existing, ec);
    if (ec)
      errors.push_back("Could not copy " + VisibleText(name) + " into " + target.string() + ": " +
                       ec.message());
  }
  return errors;
}

std::vector<std::string> DeleteFromConsensus(const fs::path& program_folder,
                                             const std::vector<std::string>& names, bool totals) {
  std::vector<std::string> errors;
  const fs::path folder = ConsensusFolder(program_folder, totals);
  for (const std::string& name : names) {
    // Only a plain name inside the consensus folder.
    if (!IsPlainFileName(name)) {
      errors.push_back("Not a file of " + folder.string() + ": " + VisibleText(name));
      continue;
    }
    std::error_code ec;
    // fs::remove returns false without setting `ec` when the file does not exist, so a missing
    // file is reported too, with no reason after its name.
    if (!fs::remove(folder / name, ec) || ec)
      errors.push_back("Could not delete " + (folder / VisibleText(name)).string() +
                       (ec ? ": " + ec.message() : ""));
  }
  return errors;
}

bool IsSidesFolder(const fs::path& folder, const fs::path& program_folder) {
  const fs::path sides = ConsensusFolder(program_folder, false);
  std::error_code ec;
  // fs::equivalent compares the files on disk, so links and other spellings of a path still match,
  // but it needs existing paths. Otherwise the comparison below works on the text of the paths.
  if (fs::exists(folder, ec) && fs::exists(sides, ec)) {
    const bool same = fs::equivalent(folder, sides, ec);
    if (!ec) return same;
  }
  auto normal = [](const fs::path& p) {
    fs::path n = p.lexically_normal();
    // A trailing separator survives lexically_normal as an empty file name: "p/Consensus/" would
    // differ from "p/Consensus" without this step.
    if (!n.has_filename()) n = n.parent_path();
    return n;
  };
  return normal(folder) == normal(sides);
}

std::vector<WeekGame> WeekGames(const SeasonArrays& arrays, int week) {
  std::vector<WeekGame> games;
  // Weeks count from 1 and the arrays from 0. A week of 0 or less makes `w` negative, and the loop
  // never starts.
  const int w = week - 1;
  for (int g = 0; w >= 0 && g < kSlotsPerWeek; ++g) {
    const long base = SeasonArrays::SlotIndex(w, g);
    // A slot that would run past the end of GameData ends the list before it is read.
    if (base + kSlotSize > static_cast<long>(arrays.GameData.size())) break;
    const int16_t* slot = arrays.GameData.data() + base;
    // The list ends at the first slot without teams instead of skipping it, so a game's index in
    // the result equals its Slot. SmartPredict relies on this when it passes the index as
    // StartSlot.
    if (slot[SlotAwayTeam] == 0 && slot[SlotHomeTeam] == 0) break;
    const size_t line = SeasonArrays::LineIndex(w, g);
    games.push_back({g, slot[SlotAwayTeam], slot[SlotHomeTeam], arrays.GameLines[line],
                     arrays.GameLines[line + 1]});
  }
  return games;
}

std::string ConsensusLineText(float value) {
  std::string text = rt::StrSingle(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

std::string ReportName(const std::string& name) {
  return rt::Utf8ToCp1252(VisibleText(name));
}

std::string ReportNameHtml(const std::string& name) {
  // Escaping follows VisibleText, so the angle brackets of a code such as "<U+202E>" are escaped
  // too and a browser shows them instead of reading a tag.
  return rt::Utf8ToCp1252(HtmlEscape(VisibleText(name)));
}

std::string PadRight(const std::string& text, size_t width) {
  // Width is counted in bytes, which are characters in the Windows-1252 text of ReportName but not
  // in UTF-8. The comparison also keeps the unsigned subtraction from wrapping round.
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void EndReportPage(clsHTML& html, bool whole, ReportResult& result) {
  if (whole) {
    html.CloseFile();
    return;
  }
  html.AbandonFile();
  result.Stopped = true;
}

ReportResult WriteReport(const fs::path& file, const std::string& text) {
  ReportResult result;
  result.File = file;
  // File is set even when writing fails, so callers must look at Error and not at the path.
  result.Error = WriteFileAtomically(file, text);
  return result;
}

}  // namespace tavex
