#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "season/stat_import.h"

// The rules of the stats download window: its two servers, which one a typed
// server text means, which names of a listing it offers, what a chosen row and
// the Get / Import button do, and what each finished FTP operation shows.
namespace tavex {

// Texts of the window.
inline constexpr char kStatsDownloadCaption[] = "Stats Download Client";
inline constexpr char kFillAllBoxes[] = "Please fill in all of the boxes.";
inline constexpr char kCouldNotResolveHost[] =
    "Could not resolve host. Please make sure you are connected to the internet and try again.";
inline constexpr char kNoFilesFound[] = "No Files Found";
inline constexpr char kImportDialogTitle[] = " Import A Stat File ";
inline constexpr char kStatFilePattern[] = "*.01";
// The import dialog's filter: stat files only.
inline constexpr char kStatFileFilter[] = "*.01|*.01";
// The largest stat file that a get keeps: a week is a few KB.
inline constexpr long long kMaxStatFileBytes = 1024 * 1024;

// One entry of the server box: the text listed, the host contacted (a name or
// address, with ":port" when not 21) and the stats folder on that server.
struct StatsServer {
  std::string list_text;
  std::string host;
  std::string directory;
};
using StatsServerTable = std::array<StatsServer, 2>;

// The two servers: entry 1 contacts the host it lists and keeps the stats in
// "/pub/stats"; entry 2 lists a host name but contacts a fixed address, and
// keeps them in "/ftp/pub/stats". The names and the address are configuration
// (an empty value keeps the default, a placeholder under a reserved domain).
StatsServerTable StatsServers(std::string_view server1 = {}, std::string_view server2 = {},
                              std::string_view server2_address = {});

// The entry that the text of the server box means: entry 2 when the text,
// without leading and trailing blanks, is exactly entry 2's list text; entry 1
// for its own text and any other.
const StatsServer& ChooseStatsServer(const StatsServerTable& servers, std::string_view typed);

// Whether a box's text holds more than blanks (the three log-on boxes must).
bool BoxFilled(std::string_view text);

// The name that a directory entry of a listing adds to the file list, or no
// value: a trailing CR LF is removed; the rest must end in ".01" and be a plain
// file name (RefuseDownloadName: no folder part, not hidden, no character that
// does not show, not a season file, no blank at either end: the Get takes the
// name trimmed, so such a name could not be fetched as listed).
std::optional<std::string> ListedStatFile(std::string_view item);

// A row of the file list chosen by a click: the remote name and the local
// file it is fetched into (the program folder, "/" and the name). No value for
// a row that is no stat file ("No Files Found").
struct ChosenStatFile {
  std::string server_file;
  std::string local_file;
};
std::optional<ChosenStatFile> ChooseListedFile(const std::filesystem::path& program_folder,
                                               std::string_view row);

// What the Get / Import button does with the two file boxes.
enum class GetImportStep {
  Fetch,           // get `remote` into `local`; the import follows when the get is done
  Refuse,          // the names may not be fetched: show `error`
  CloseWindow,     // no remote name but a path in the local box
  ImportFromDisk,  // no remote name: choose a stat file on disk and import it
};
struct GetImportPlan {
  GetImportStep step;
  std::string remote{};
  std::string local{};
  std::string error{};
  // Fetch only: the question to ask first, when a file of that name is in
  // the program folder already ("Yes" fetches over it); empty when none is.
  std::string replace_question{};
};

// Plans a click of Get / Import. With a remote name (trimmed) the file is
// fetched into the program folder under the local box's name (its file name
// trimmed of blanks; empty: the remote name). The local box holds a file
// name, or the path of a file of the program folder itself (as a chosen row
// writes it); any other folder part, relative or absolute, is refused, and so
// are a remote name that is not plain (RefuseDownloadName) and a local name
// that is no stat file's plain name (PlanDownloadTarget): a download is kept
// only under a name matching "*.01", so it never replaces a season, formula,
// template, log, report or settings file, nor makes a hidden one. Where a
// file of the local name exists, the plan asks before it is replaced; a
// folder of that name is refused. Without a remote name, a local box holding
// "/" closes the window, and anything else opens the import dialog.
GetImportPlan PlanGetImport(const std::filesystem::path& program_folder,
                            std::string_view server_file, std::string_view local_file);

// What the window does when an FTP operation has finished.
struct FtpDoneAction {
  bool connect_enabled = false;
  bool disconnect_enabled = true;
  std::optional<std::string> status;  // the new status line; none leaves it
  bool clear_list = false;            // before the status (a change of folder)
  bool list_received = false;         // a listing ended: an empty list gets "No Files Found"
  bool import = false;                // a get ended: import the local file
};

// The action for a finished operation (`last_method`, its error code and text,
// the folder the server reports after a change of folder, the local file of a
// get). A failed operation shows "Error <code> - <text>" and imports nothing;
// a get that Cancel ended says that nothing of the file was kept.
// A get that succeeded shows "File received successfully!" and imports when
// the local file matches "*.01".
FtpDoneAction OnFtpDone(int last_method, int error_code, std::string_view error_text,
                        std::string_view current_directory, std::string_view local_file);

// The status after an import: "File imported successfully!" and how many
// games it changed (or that nothing changed) only when it completed, else
// "File not imported.".
std::string ImportStatus(ImportOutcome outcome, int games_changed = 0);

// The most characters a status line shows; the window shows the whole text
// as the status's tip.
inline constexpr size_t kStatusChars = 160;

// A status as the window's status line shows it: the text's first line, cut
// to kStatusChars characters with "…", so a long error or a refusal quoting a
// long name keeps to a few lines and its cause, which comes first, shows.
std::string StatusLine(std::string_view text);

// The status line of a run-time error: its number, " - " and its text.
std::string ErrorStatus(int number, std::string_view text);

}  // namespace tavex
