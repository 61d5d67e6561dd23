/*
 * Makes the decisions of the stats download window and returns them as values, leaving the caller
 * to carry them out. A typed server text selects a table entry, listing items are filtered to stat
 * files, and a chosen row supplies the remote and local names. Those names go through the Get /
 * Import plan, which fetches, refuses, closes or imports from disk. When an FTP operation ends,
 * its outcome becomes button states, a status text and flags, one of which starts the import whose
 * result is worded last.
 */
#include "shell/stats_download.h"

#include "components/download.h"
#include "platform/ftp_protocol.h"
#include "platform/pattern.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

namespace fs = std::filesystem;

// Placeholders under a reserved domain and a documentation address, until the
// program has stats servers of its own.
constexpr char kDefaultServer1[] = "ftp.tavex.example";
constexpr char kDefaultServer2[] = "stats.tavex.example";
constexpr char kDefaultServer2Address[] = "192.0.2.21";

// Leading and trailing blanks removed (blanks only, as the boxes are read).
std::string_view Trimmed(std::string_view text) {
  // The result is a view into `text` and must not outlive it. For "  a b " the first non-blank is
  // at 2 and the last at 4, giving the 3 characters "a b".
  const size_t first = text.find_first_not_of(' ');
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Blanks and tabs removed from both ends of a file name.
std::string TrimmedName(std::string_view name) {
  // Unlike Trimmed, this removes tabs too and returns a copy of its own.
  const size_t first = name.find_first_not_of(" \t");
  if (first == name.npos) return {};
  return std::string(name.substr(first, name.find_last_not_of(" \t") - first + 1));
}

std::string_view Or(std::string_view value, std::string_view fallback) {
  return value.empty() ? fallback : value;
}

}  // namespace

StatsServerTable StatsServers(std::string_view server1, std::string_view server2,
                              std::string_view server2_address) {
  const std::string first(Or(server1, kDefaultServer1));
  return {StatsServer{first, first, "/pub/stats"},
          StatsServer{std::string(Or(server2, kDefaultServer2)),
                      std::string(Or(server2_address, kDefaultServer2Address)), "/ftp/pub/stats"}};
}

const StatsServer& ChooseStatsServer(const StatsServerTable& servers, std::string_view typed) {
  const std::string_view text = Trimmed(typed);
  // If both entries list the same text, the first test lets entry 1 win. The result refers into
  // `servers`, which must outlive it.
  if (text != servers[0].list_text && text == servers[1].list_text) return servers[1];
  return servers[0];
}

bool BoxFilled(std::string_view text) {
  return !Trimmed(text).empty();
}

std::optional<std::string> ListedStatFile(std::string_view item) {
  // The line end has to go first, or "week1.01\r\n" would fail the suffix test. Only one CR LF is
  // removed.
  if (item.ends_with("\r\n")) item.remove_suffix(2);
  if (!item.ends_with(".01") || !RefuseDownloadName(item).empty()) return std::nullopt;
  return std::string(item);
}

std::optional<ChosenStatFile> ChooseListedFile(const fs::path& program_folder,
                                               std::string_view row) {
  // A row is checked again here because the list can also hold "No Files Found", which is not a
  // file.
  if (!rt::Like(row, kStatFilePattern) || !RefuseDownloadName(row).empty()) return std::nullopt;
  return ChosenStatFile{std::string(row), (program_folder / row).string()};
}

GetImportPlan PlanGetImport(const fs::path& program_folder, std::string_view server_file,
                            std::string_view local_file) {
  const std::string remote(Trimmed(server_file));
  const std::string_view local_text = Trimmed(local_file);
  if (remote.empty()) {
    // With no remote name there is nothing to fetch, so only the presence of a "/" in the local
    // box decides between closing and importing.
    if (local_text.find('/') != local_text.npos) return {.step = GetImportStep::CloseWindow};
    return {.step = GetImportStep::ImportFromDisk};
  }
  if (std::string refusal = RefuseDownloadName(remote); !refusal.empty())
    return {.step = GetImportStep::Refuse, .remote = remote, .error = std::move(refusal)};
  // The local file is a file of the program folder, never one elsewhere.
  const fs::path typed(local_text);
  // Appending an empty part gives each folder a trailing separator before normalizing, so
  // "/opt/tavex" and "/opt/tavex/." both become "/opt/tavex/" and compare equal. The comparison is
  // by text only: symbolic links are not resolved.
  const auto folder_of = [](const fs::path& path) { return (path / "").lexically_normal(); };
  // A bare name has no parent path and passes. "sub/week1.01" does not: "sub/" is compared as
  // typed and differs from the program folder.
  if (typed.has_parent_path() && folder_of(typed.parent_path()) != folder_of(program_folder))
    return {.step = GetImportStep::Refuse,
            .remote = remote,
            .local = std::string(local_text),
            .error =
                "The Local File is saved in the program folder, so it takes a file name without a "
                "folder: " +
                QuoteTyped(local_text)};
  // Only a stat file's plain name: a download never takes the place of the
  // program's other files, nor of a hidden one.
  const std::string name = TrimmedName(local_text.empty() ? remote : typed.filename().string());
  // Rebuilt from the program folder and the file name alone, whatever path was typed. With remote
  // "week1.01" and an empty local box this is week1.01 in the program folder.
  const std::string local = (program_folder / name).string();
  DownloadTarget target = PlanDownloadTarget(program_folder, name, ".01", "a stat file's name");
  if (!target.error.empty())
    return {.step = GetImportStep::Refuse, .remote = remote, .local = local, .error = target.error};
  // The fetch is conditional: a non-empty `replace_question` must be answered before the transfer
  // starts.
  return {.step = GetImportStep::Fetch,
          .remote = remote,
          .local = local,
          .replace_question = target.replace_question};
}

FtpDoneAction OnFtpDone(int last_method, int error_code, std::string_view error_text,
                        std::string_view current_directory, std::string_view local_file) {
  FtpDoneAction action;
  // 1. A disconnect enables Connect; every other operation leaves the connection open.
  action.connect_enabled = last_method == kFtpDisconnect;
  // Exactly one of the two buttons is enabled after every operation, failed ones included.
  action.disconnect_enabled = !action.connect_enabled;
  // 2. By operation: a failure shows its error and goes no further.
  if (last_method == kFtpChangeDirectory) action.clear_list = true;
  const bool known = last_method == kFtpChangeDirectory || last_method == kFtpDisconnect ||
                     last_method == kFtpList || last_method == kFtpListNames ||
                     last_method == kFtpGet;
  // Any other operation changes only the buttons; its status stays unset even when it failed, so
  // the window keeps the line it has.
  if (!known) return action;
  // Tested before the general error case, which would otherwise show a cancelled get as an error.
  if (last_method == kFtpGet && error_code == kFtpCancelled) {
    action.status = "The transfer was cancelled; nothing of " +
                    fs::path(std::string(Trimmed(local_file))).filename().string() + " was kept.";
    return action;
  }
  // `clear_list` is already set by now, so a failed change of folder empties the list as well as
  // showing its error.
  if (error_code != 0) {
    action.status = "Error " + ErrorStatus(error_code, error_text);
    return action;
  }
  switch (last_method) {
    case kFtpChangeDirectory:
      action.status = "The current directory is " + VisibleText(current_directory);
      break;
    case kFtpDisconnect:
      action.status = "Disconnected.";
      break;
    case kFtpGet:
      action.status = "File received successfully!";
      // A received file whose local name does not match the pattern still reports success but
      // starts no import.
      action.import = rt::Like(Trimmed(local_file), kStatFilePattern);
      break;
    // Only the two listing operations get here, since unknown ones returned earlier.
    default:
      action.status = "File list received!";
      action.list_received = true;
      break;
  }
  return action;
}

std::string ImportStatus(ImportOutcome outcome, int games_changed) {
  // `games_changed` counts only for a completed import; for other outcomes it is ignored.
  if (outcome != ImportOutcome::Completed) return "File not imported.";
  if (games_changed == 0) return "File imported successfully! " + std::string(kNothingChangedText);
  return "File imported successfully! " + CountOf(games_changed, "game was", "games were") +
         " written.";
}

std::string StatusLine(std::string_view text) {
  return ShortTyped(text, kStatusChars);
}

std::string ErrorStatus(int number, std::string_view text) {
  return std::to_string(number) + " - " + std::string(text);
}

}  // namespace tavex
