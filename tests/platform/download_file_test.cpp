/*
 * Follows a download from Begin to its end on a real temporary folder. Begin opens a temporary
 * file beside the wanted name, Declare and Write hold the size against the limit, Flush pushes the
 * bytes to disk, and Keep puts the finished file under its name. Until Keep succeeds the old file
 * stays untouched, and each other way out removes the temporary one. Errors come back as text,
 * with an empty string for success.
 */
#include "platform/download_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <string>
#include <thread>

#include "platform/file_io.h"
#include "support/disk_sync_faults.h"
#include "support/files_in.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::TempFolder;

// A symbolic link of the program folder leads to a file elsewhere: the
// download replaces the link, and the file it led to stays as it was.
TEST(DownloadFile, ReplacesTheNameItselfNeverTheFileALinkLeadsTo) {
  TempFolder folder;
  const fs::path program = folder.path() / "Tavex";
  // Kept apart from the program folder so that each can be listed alone, which shows where the
  // bytes went and that neither holds a leftover.
  const fs::path elsewhere = folder.path() / "elsewhere";
  fs::create_directories(program);
  fs::create_directories(elsewhere);
  folder.Write("elsewhere/tool.exe", "the user's own tool");
  fs::create_symlink(elsewhere / "tool.exe", program / "linked.exe");

  DownloadFile download;
  ASSERT_EQ(download.Begin(program / "linked.exe", {}), "");
  // The bytes arrive beside the name, in the program folder, under a name of
  // the program's own.
  EXPECT_EQ(download.Temporary().parent_path(), program);
  // The sweep at program start recognises its leftovers by this name pattern, so a differently
  // named file would stay behind after a crash.
  EXPECT_TRUE(IsProgramTemporaryName(download.Temporary().filename().string()));
  ASSERT_EQ(download.Write("MZ new", 6), "");
  EXPECT_EQ(download.Keep(), "");

  // The opposite of WriteFileAtomically, which keeps a link and rewrites its target. Following the
  // link here would let a download overwrite a file outside the program folder.
  EXPECT_FALSE(fs::is_symlink(program / "linked.exe"));
  EXPECT_EQ(ReadFileBytes(program / "linked.exe"), "MZ new");
  EXPECT_EQ(ReadFileBytes(elsewhere / "tool.exe"), "the user's own tool");
  EXPECT_EQ(FilesIn(program), std::set<std::string>{"linked.exe"});
  EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"tool.exe"});
  EXPECT_FALSE(download.IsOpen());
}

// Each way a download ends without being kept leaves the name as it was and
// no temporary file.
TEST(DownloadFile, ADownloadNotKeptLeavesNothing) {
  enum class End { Declared, Written, Empty, Discarded, Destroyed, FlushFailed, Protected };
  const struct {
    const char* what;
    // The number is the largest size in bytes; the flag makes Keep refuse a download that received
    // nothing.
    DownloadLimits limits;
    End end;
    const char* error;  // the start of the error, when one is given
  } cases[] = {
      {"declared past the largest",
       {10, false},
       End::Declared,
       "wk02.01 is larger than 10 bytes, so it was not kept"},
      {"written past the largest",
       {10, false},
       End::Written,
       "wk02.01 is larger than 10 bytes, so it was not kept"},
      {"empty", {0, true}, End::Empty, "wk02.01 is empty, so it was not kept"},
      {"discarded", {}, End::Discarded, nullptr},
      {"destroyed", {}, End::Destroyed, nullptr},
      {"flush failed", {}, End::FlushFailed, "Input/output error: cannot write "},
      {"made read-only meanwhile", {}, End::Protected, "/wk02.01 is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Write("wk02.01", "the old week");
    const fs::path name = folder.path() / "wk02.01";
    testing::DiskSyncFaults faults;
    // Declared outside the block below because it is checked after the download object is gone.
    std::string error;
    {
      // The block ends the object's life before the folder is listed; the destroyed case depends
      // on that, since its destructor does the cleaning up.
      DownloadFile download;
      ASSERT_EQ(download.Begin(name, c.limits), "");
      // The old week and the temporary file exist side by side while bytes arrive.
      EXPECT_EQ(FilesIn(folder.path()).size(), 2u);
      switch (c.end) {
        case End::Declared:
          EXPECT_EQ(download.Declare(10), "");  // the largest itself may come
          error = download.Declare(11);
          break;
        case End::Written:
          ASSERT_EQ(download.Write("0123456", 7), "");
          // Seven bytes plus four make 11, one past the limit of 10. The download ends there,
          // although the first three of the four would still have fitted.
          error = download.Write("789X", 4);
          break;
        case End::Empty:
          error = download.Keep();
          break;
        case End::Discarded:
          ASSERT_EQ(download.Write("new", 3), "");
          download.Discard();
          break;
        case End::Destroyed:
          ASSERT_EQ(download.Write("new", 3), "");
          break;
        case End::FlushFailed:
          ASSERT_EQ(download.Write("new", 3), "");
          // Set after the write has succeeded, so that the flush is the step that fails.
          faults.FailFiles(EIO);
          error = download.Flush();
          // A failed flush is final: were Keep to succeed afterwards, a file that may not be on
          // disk would replace the good one.
          EXPECT_NE(download.Keep(), "");
          break;
        case End::Protected:
          ASSERT_EQ(download.Write("new", 3), "");
          // The write bits go after Begin has already accepted the name, so Keep has to check
          // again. A rename needs just the folder's permission and would replace the read-only
          // file without complaint.
          fs::permissions(name,
                          fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                          fs::perm_options::remove);
          error = download.Keep();
          break;
      }
      // In the destroyed case the object is still open here, as its destructor has yet to run. In
      // the other cases it is closed by now, including after an error from Declare, Write or
      // Flush, with no Discard needed.
      EXPECT_EQ(download.IsOpen(), c.end == End::Destroyed);
    }
    if (c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
    EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"wk02.01"});
    EXPECT_EQ(ReadFileBytes(name), "the old week");
  }
}

TEST(DownloadFile, KeepsExactlyTheLargestAndFlushesOnAnotherThread) {
  TempFolder folder;
  const fs::path name = folder.path() / "setup.exe";
  DownloadFile download;
  ASSERT_EQ(download.Begin(name, {8, true}), "");
  ASSERT_EQ(download.Declare(8), "");
  // Pieces of 2, 4 and 2 bytes add up to exactly the 8 allowed and declared.
  for (const char* part : {"MZ", "0123", "45"})
    ASSERT_EQ(download.Write(part, std::string(part).size()), "");
  EXPECT_EQ(download.Bytes(), 8u);
  // Success is an empty string, so the starting text must be something else to show that the
  // thread really ran.
  std::string flushed = "not run";
  // Joined at once, so the object is handed from one thread to the other and is not used by both
  // at the same time.
  std::thread([&] { flushed = download.Flush(); }).join();
  EXPECT_EQ(flushed, "");
  // Kept under another name of the same folder, the name asked for last.
  EXPECT_EQ(download.Keep(folder.path() / "other.exe"), "");
  EXPECT_EQ(ReadFileBytes(folder.path() / "other.exe"), "MZ012345");
  // setup.exe, the name given to Begin, does not appear at all: a path passed to Keep takes its
  // place.
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"other.exe"});
  // Made as any new file: not a program that runs.
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "other.exe").c_str(), &info), 0);
  // 0111 covers the execute bits of owner, group and others.
  EXPECT_EQ(info.st_mode & 0111, 0u);
}

TEST(DownloadFile, AProtectedFileOrAFolderOfThatNameStays) {
  TempFolder folder;
  folder.Write("wk02.01", "kept");
  fs::permissions(folder.path() / "wk02.01", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(folder.path() / "wk03.01");
  DownloadFile download;
  // A file that is read-only from the start is refused before any bytes arrive, so nothing is
  // fetched in vain.
  const std::string refusal = download.Begin(folder.path() / "wk02.01", {});
  EXPECT_NE(refusal.find("is read-only"), std::string::npos) << refusal;
  EXPECT_FALSE(download.IsOpen());
  // The same object can begin again after a refusal. A folder of that name passes Begin and is
  // caught by Keep, because a file cannot be renamed over a folder.
  ASSERT_EQ(download.Begin(folder.path() / "wk03.01", {}), "");
  ASSERT_EQ(download.Write("x", 1), "");
  const std::string over_folder = download.Keep();
  EXPECT_NE(over_folder.find("cannot replace"), std::string::npos) << over_folder;
  EXPECT_TRUE(fs::is_directory(folder.path() / "wk03.01"));
  EXPECT_EQ(ReadFileBytes(folder.path() / "wk02.01"), "kept");
  // The exact set also shows that the failed Keep removed its temporary file.
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"wk02.01", "wk03.01"}));
}

}  // namespace
}  // namespace tavex
