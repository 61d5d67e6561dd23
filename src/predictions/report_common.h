#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "components/cls_html.h"
#include "season/session.h"

// What the consensus, all-consensus and range reports share: the week's
// games, the folders and lists of formula files, the texts of numbers and
// names, the outcome of writing a report and the lines of a printed one.
// A report whose walk a stop request ends keeps nothing: the page it began
// is removed, its text file is not written, its printout has no lines.
namespace tavex {

// A report file as written: where, or why it was not.
struct ReportResult {
  std::filesystem::path File;
  std::string Error;     // shown instead of opening the file; empty when written
  bool Stopped = false;  // a stop ended the walk: nothing of the report was kept
};

// The formula files a report walks: the consensus list's folder and its
// entries, in list order.
struct FormulaList {
  std::filesystem::path Folder;
  std::vector<std::string> Entries;
};

// The consensus folders of the program folder: "Consensus" (sides) and
// "ConsensusOU" (totals).
std::filesystem::path ConsensusFolder(const std::filesystem::path& program_folder, bool totals);

// Creates both consensus folders; an existing one is no error. Returns an
// error text, empty on success.
std::string CreateConsensusFolders(const std::filesystem::path& program_folder);

// The names of the formula files ("*.fla", case-sensitive) of a folder, as
// its file list shows them: sorted without regard to case. Empty when the
// folder cannot be read.
std::vector<std::string> ListFormulaFiles(const std::filesystem::path& folder);

// Copies the named files of the program folder into the consensus folder of
// the mode, or deletes them from it (never from the program folder); a name
// with a folder part is refused. Returns one error text per file that
// failed, naming it by VisibleText; the others are done.
std::vector<std::string> CopyToConsensus(const std::filesystem::path& program_folder,
                                         const std::vector<std::string>& names, bool totals);
std::vector<std::string> DeleteFromConsensus(const std::filesystem::path& program_folder,
                                             const std::vector<std::string>& names, bool totals);

// Whether a consensus list shows the sides folder: its folder is, as a path,
// the program folder's "Consensus".
bool IsSidesFolder(const std::filesystem::path& folder,
                   const std::filesystem::path& program_folder);

// A game of the selected week.
struct WeekGame {
  int Slot = 0;
  int Away = 0, Home = 0;
  float Spread = 0, Total = 0;
};

// The games of week `week` (from 1 on the axis): slots 0 to 14 up to the
// first slot without teams.
std::vector<WeekGame> WeekGames(const SeasonArrays& arrays, int week);

// A line or total as the consensus reports write it: shortest form, "."
// separator, no leading blank, no zero before the point ("-3", "44.5", ".5").
std::string ConsensusLineText(float value);

// A formula file's name as a report file holds it: a character that does
// not show by its code ("<U+202E>", VisibleText), in Windows-1252, and for
// HTML with "&", "<" and ">" (and quotes) escaped.
std::string ReportName(const std::string& name);
std::string ReportNameHtml(const std::string& name);

// `text` filled with blanks to `width` characters (none added when longer),
// or right-aligned in the field.
std::string PadRight(const std::string& text, size_t width);
std::string PadLeft(const std::string& text, size_t width);

// Writes a report's text (lines already ended with CR LF) through a flushed
// temporary file. The result names the file, or the error.
ReportResult WriteReport(const std::filesystem::path& file, const std::string& text);

// Ends a report's page: closed when its walk ran `whole`, else removed and
// the result marked stopped. Throws as clsHTML::CloseFile does.
void EndReportPage(clsHTML& html, bool whole, ReportResult& result);

// What a formula's row says when its file could not be read.
inline constexpr const char* kUnreadableFormula = "(file could not be read)";

// ---- printed reports ----

// One run of text on a printed line, at `X` twips from the left margin
// (none: where the previous run ended; `Centred`: centred on the page).
struct PrintItem {
  std::optional<int> X;
  bool Centred = false;
  bool Bold = false;
  bool Underline = false;
  std::string Text;
  friend bool operator==(const PrintItem&, const PrintItem&) = default;
};

// One printed line; no items prints an empty line.
struct PrintLine {
  bool NewPage = false;  // start a new page before this line
  std::vector<PrintItem> Items;
};

// A printed report: the printer's font size and the lines, in order.
struct PrintDocument {
  double FontSize = 10;
  std::vector<PrintLine> Lines;
  bool Stopped = false;  // a stop ended the walk: the lines are not to be printed
};

}  // namespace tavex
