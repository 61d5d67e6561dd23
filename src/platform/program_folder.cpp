/*
 * Decides where the program's data lives and fills that folder at start from the bundled files.
 * Environment variables choose the folder, while build macros, where defined, give the bundled
 * folder and the version. Preparation creates the folder, clears leftovers and then copies what is
 * lacking, so it can be repeated at each start.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/file_io.h"

namespace tavex {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDefaultFormula = "default.fla";
}  // namespace

namespace {

fs::path ChosenProgramFolder() {
  // A variable that is set but empty counts as unset. TAVEX_HOME is used as it stands, while the
  // other choices get a "Tavex" subfolder.
  if (const char* home = std::getenv("TAVEX_HOME"); home && *home) return fs::path(home);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "Tavex";
  const char* user_home = std::getenv("HOME");
  return fs::path(user_home && *user_home ? user_home : ".") / ".local" / "share" / "Tavex";
}

}  // namespace

// Normalizing works on the text of the path alone, without following links: "/a/./b/../c" becomes
// "/a/c". If no absolute path can be formed, the chosen one is returned as it is.
fs::path DefaultProgramFolder() {
  const fs::path chosen = ChosenProgramFolder();
  std::error_code ec;
  const fs::path absolute = fs::absolute(chosen, ec);
  return ec ? chosen : absolute.lexically_normal();
}

fs::path BundledDataFolder() {
#ifdef TAVEX_BUNDLED_DATA
  return fs::path(TAVEX_BUNDLED_DATA);
#else
  return fs::path("data");
#endif
}

std::string ProgramVersion() {
#ifdef TAVEX_VERSION
  return TAVEX_VERSION;
#else
  return "1.0.0";
#endif
}

bool FolderIsWritable(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  fs::path probe;
  std::string error;
  // Creating a real file also catches what permission bits do not show, such as a read-only mount.
  const int fd = CreateTemporaryBeside(folder / "write-test", probe, error);
  if (fd < 0) return false;
  ::unlink(probe.c_str());
  ::close(fd);
  return true;
}

int PrepareProgramFolder(const fs::path& folder, const fs::path& bundled, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    error = "Cannot create the program folder " + folder.string() + ": " + ec.message();
    return -1;
  }
  // Temporary files of writes and downloads that a crash interrupted: the
  // file they were to replace is whole, so they are of no use.
  RemoveStaleTemporaryFiles(folder, std::chrono::minutes(1),
                            {kSidesConsensusFolder, kTotalsConsensusFolder});
  // The default formula, whenever the folder lacks it.
  {
    std::error_code copy_error;
    // copy_file returns true only when it copied, so a formula already there keeps its
    // permissions. A copy takes over those of its source, which may be read-only, so owner access
    // is added. A failure here does not stop the preparation.
    if (fs::copy_file(bundled / kDefaultFormula, folder / kDefaultFormula,
                      fs::copy_options::skip_existing, copy_error))
      fs::permissions(folder / kDefaultFormula, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::add, copy_error);
  }
  // One season file is enough to skip the copying, so bundled seasons the user deleted do not come
  // back while another remains. The extension is compared with case: ".NFL" does not count.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".nfl") return 0;
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(bundled, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".nfl") continue;
    // A separate error code for each file lets the loop go on after a failed copy, which is just
    // left out of the count.
    std::error_code copy_error;
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::skip_existing,
                  copy_error);
    if (!copy_error) {
      fs::permissions(folder / entry.path().filename(),
                      fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                      copy_error);
      ++copied;
    }
  }
  return copied;
}

}  // namespace tavex
