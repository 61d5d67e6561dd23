#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/kv_predict.h"
#include "formula/current_formula.h"
#include "platform/dates.h"
#include "platform/host.h"

namespace tavex {

// The report's first two lines: "Tavex 2001 All Formula Report (Sides) for "
// (or "(Totals)"), the selected week's text, " - Printed:" and the date as
// mm-dd-yyyy; then an empty line. Lines end with CR LF.
std::string AllFormulaHeading(bool totals, const std::string& week_text,
                              const rt::CivilDate& today);

// The block of one formula file before its breakdown: the name up to its
// first "." (in Windows-1252, a character that does not show by its code,
// "<U+202E>"), the column heading, the values line (each value followed by
// blanks to its column's width; a wider value is written whole and followed
// by one blank), then the options line and the "Optimized for: " line when
// their elements call for them. Lines end with CR LF. Values show
// `decimal_separator`.
std::string AllFormulaBlock(const std::string& file_name, const FormulaArray& formula,
                            char decimal_separator = '.');

// The file the report is written to: "AllConsensus.txt", or
// "AllOUConsensus.txt" for totals.
std::string AllFormulaReportName(bool totals);

// What the report takes from the Test Formula window and the editor.
struct AllFormulaSettings {
  bool totals = false;         // "Testing Totals"
  bool other_factors = false;  // "Other Factors"
  int season_to_date = 0;      // the editor's "Season To Date" box
  int start_week = -1;         // positions of the window's week lists
  int end_week = -1;
  std::string week_text;  // the main window's selected week ("Wk 17 of 2001")
  rt::CivilDate today;
  char decimal_separator = '.';  // the user's, in which the report shows numbers
};

// The all-formula report: every listed formula file run alone over the
// window's weeks by the window's engine, each file's block followed by the
// engine's weekly breakdown, into one text file in the program folder.
class AllFormulaReport {
 public:
  AllFormulaReport(KvPredict& engine, CurrentFormula& formula, FormulaArray& m_UpperRange)
      : engine_(engine), formula_(formula), upper_(m_UpperRange) {}

  // The progress bar: its caption, value and whether it shows.
  std::function<void(const std::string& caption, int value, bool visible)> Bar;
  // Lets the event queue run after the bar moves (a Stop can arrive).
  std::function<void()> PumpEvents;
  // Copies the formula editor back into the current formula (at a stop and at
  // the end).
  std::function<void()> RestoreFormula;

  // Ends the report after the file being run. The window's Stop sets this
  // besides StopRequested, which the engine consumes within a file.
  void RequestStop() { stop_ = true; }

  struct Outcome {
    std::filesystem::path path;  // the report file
    bool stopped = false;
    std::string error;  // the report file could not be written; nothing ran
  };

  // Runs the report over `files` (names in `folder`, in list order). A file
  // that cannot be read is named in a message through `host` and left out; a
  // file with a field that is not a number is named too and run with the
  // fields before it. Every report starts counting files from 0.
  Outcome Run(const std::filesystem::path& folder, const std::vector<std::string>& files,
              const AllFormulaSettings& settings, Host& host);

 private:
  void OnProgress(const std::string& PercentDone, const std::string& sBreakDown,
                  char decimal_separator);

  KvPredict& engine_;
  CurrentFormula& formula_;
  FormulaArray& upper_;
  bool stop_ = false;
  std::ofstream file_;
  int AllReportCount = 0;
  int AllReportLast = 0;
};

}  // namespace tavex
