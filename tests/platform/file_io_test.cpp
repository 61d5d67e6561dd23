#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

#include "platform/program_folder.h"
#include "support/disk_sync_faults.h"
#include "support/paused_child.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::DiskSyncFaults;
using testing::TempFolder;

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadFileBytes, ReadsRegularFilesOnlyAndSaysWhyNot) {
  TempFolder folder;
  WriteText(folder.path() / "a.nfl", std::string("ab\0\r\n", 5));
  std::string error;
  EXPECT_EQ(ReadFileBytes(folder.path() / "a.nfl", &error), std::string("ab\0\r\n", 5));

  // A pipe without a writer must not hang the reader.
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.nfl").c_str(), 0600), 0);
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {folder.path() / "missing.nfl", "No such file or directory"},
      {folder.path(), "it is a folder"},
      {folder.path() / "pipe.nfl", "it is not a regular file"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(ReadFileBytes(c.path, &error).has_value()) << c.path;
    EXPECT_EQ(error, "Cannot read " + c.path.string() + ": " + c.reason);
  }
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const fs::path file = folder.path() / "2001.nfl";
  WriteText(file, "old");
  bool replaced = false;
  EXPECT_EQ(WriteFileAtomically(file, "new bytes", &replaced), "");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ReadFileBytes(file), "new bytes");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2001.nfl"});
}

TEST(WriteFileAtomically, CountsTheFilesItReplacedOnly) {
  TempFolder folder;
  const uint64_t before = FilesWritten();
  EXPECT_EQ(WriteFileAtomically(folder.path() / "a.fla", "1"), "");
  EXPECT_EQ(WriteFileAtomically(folder.path() / "a.fla", "2"), "");
  EXPECT_EQ(FilesWritten(), before + 2);
  // A write that fails writes nothing.
  EXPECT_NE(WriteFileAtomically(folder.path() / "missing" / "b.fla", "3"), "");
  {
    DiskSyncFaults sync;
    sync.FailFiles(EIO);
    EXPECT_NE(WriteFileAtomically(folder.path() / "a.fla", "4"), "");
  }
  EXPECT_EQ(FilesWritten(), before + 2);
  NoteFileWritten();
  EXPECT_EQ(FilesWritten(), before + 3);
}

TEST(WriteFileAtomically, AFailedFlushClosesTheTemporaryFileAndKeepsTheOldContents) {
  TempFolder folder;
  const fs::path file = folder.path() / "2001.nfl";
  WriteText(file, "old");
  const int descriptors = OpenDescriptors();
  {
    DiskSyncFaults sync;
    sync.FailFiles(EIO);
    bool replaced = true;
    const std::string error = WriteFileAtomically(file, "new", &replaced);
    EXPECT_TRUE(error.starts_with("Cannot write " + (folder.path() / "~2001.nfl.").string()))
        << error;
    EXPECT_TRUE(error.ends_with(": Input/output error")) << error;
    EXPECT_FALSE(replaced);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(ReadFileBytes(file), "old");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2001.nfl"});
}

TEST(WriteFileAtomically, AFolderThatCannotBeFlushedIsReported) {
  const struct {
    int error;
    bool reported;
  } cases[] = {
      {EIO, true}, {ENOSPC, true}, {EINVAL, false},  // the file system cannot flush folders at all
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "default.fla";
    const int descriptors = OpenDescriptors();
    DiskSyncFaults sync;
    sync.FailFolders(c.error);
    bool replaced = false;
    const std::string error = WriteFileAtomically(file, "1,2,3", &replaced);
    if (c.reported) {
      EXPECT_EQ(error, file.string() + " was written, but its folder " + folder.path().string() +
                           " could not be flushed to disk: " + std::strerror(c.error));
    } else {
      EXPECT_EQ(error, "");
    }
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadFileBytes(file), "1,2,3");
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

int Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return static_cast<int>(info.st_mode & 07777);
}

TEST(WriteFileAtomically, TheFileKeepsItsPermissionBits) {
  for (const int mode : {0600, 0640, 0755, 0664, 0644}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const fs::path file = folder.path() / "2001.nfl";
    WriteText(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
    EXPECT_EQ(WriteFileAtomically(file, "new"), "");
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(Mode(file), mode);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2001.nfl"});
  }
  // A new file is made as before: 0644 less the umask.
  TempFolder folder;
  const mode_t mask = ::umask(022);
  EXPECT_EQ(WriteFileAtomically(folder.path() / "new.fla", "1"), "");
  ::umask(mask);
  EXPECT_EQ(Mode(folder.path() / "new.fla"), 0644);
}

// A file the user made read-only is left as it is, even by a user whom the
// bits do not stop (the tests run as root) and although the rename would need
// only the folder's permission: refused with its name, nothing written.
TEST(WriteFileAtomically, AReadOnlyFileIsNotReplaced) {
  for (const int mode : {0444, 0400, 0555, 0440, 0}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const fs::path file = folder.path() / "2001.nfl";
    WriteText(file, "the user's season");
    ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
    bool replaced = true;
    EXPECT_EQ(WriteFileAtomically(file, "new", &replaced),
              file.string() + " is read-only, so it was left as it is: nothing was written.");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(RefuseProtectedFile(file),
              file.string() + " is read-only, so it was left as it is: nothing was written.");
    EXPECT_EQ(ReadFileBytes(file), "the user's season");
    EXPECT_EQ(Mode(file), mode);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2001.nfl"});
    // Through a link to it, the link is named.
    fs::create_symlink(file, folder.path() / "linked.nfl");
    EXPECT_EQ(WriteFileAtomically(folder.path() / "linked.nfl", "new"),
              (folder.path() / "linked.nfl").string() +
                  " is read-only, so it was left as it is: nothing was written.");
    EXPECT_EQ(ReadFileBytes(file), "the user's season");
  }
  // A writable file, a new one and a folder are not protected files.
  TempFolder folder;
  WriteText(folder.path() / "mine.fla", "1");
  EXPECT_EQ(RefuseProtectedFile(folder.path() / "mine.fla"), "");
  EXPECT_EQ(RefuseProtectedFile(folder.path() / "new.fla"), "");
  EXPECT_EQ(RefuseProtectedFile(folder.path()), "");
}

TEST(WriteFileAtomically, ASymbolicLinkStaysALinkAndItsTargetIsRewritten) {
  TempFolder folder;
  fs::create_directory(folder.path() / "seasons");
  const fs::path target = folder.path() / "seasons" / "2001.nfl";
  WriteText(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const struct {
    const char* name;
    fs::path to;  // what the link holds
  } links[] = {
      {"relative.nfl", "seasons/2001.nfl"},
      {"absolute.nfl", target},
      {"chain.nfl", "relative.nfl"},  // a link to a link
  };
  for (const auto& link : links)
    fs::create_symlink(link.to, folder.path() / link.name);
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    const fs::path path = folder.path() / link.name;
    const std::string bytes = std::string("new through ") + link.name;
    bool replaced = false;
    EXPECT_EQ(WriteFileAtomically(path, bytes, &replaced), "");
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(fs::read_symlink(path), link.to);
    EXPECT_EQ(ReadFileBytes(target), bytes);
    EXPECT_EQ(Mode(target), 0600);
  }
  EXPECT_EQ(Names(folder.path() / "seasons"), std::vector<std::string>{"2001.nfl"});
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"absolute.nfl", "chain.nfl", "relative.nfl", "seasons"}));

  // A loop of links is refused, and nothing is written.
  fs::create_symlink("b.nfl", folder.path() / "a.nfl");
  fs::create_symlink("a.nfl", folder.path() / "b.nfl");
  bool replaced = true;
  const std::string error = WriteFileAtomically(folder.path() / "a.nfl", "x", &replaced);
  EXPECT_NE(error.find(std::strerror(ELOOP)), std::string::npos) << error;
  EXPECT_FALSE(replaced);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / "a.nfl")));
}

TEST(RemoveStaleTemporaryFiles, RemovesOnlyOldTemporaryFilesOfInterruptedWrites) {
  TempFolder folder;
  fs::create_directory(folder.path() / "Consensus");
  fs::create_directory(folder.path() / "mine");
  fs::create_directory(folder.path() / "~dir.tavex-00000001.tmp");
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {"~2001.nfl.tavex-0123abcd.tmp", true, true},
      {"Consensus/~a.fla.tavex-00ff00ff.tmp", true, true},
      {".tavex-write-test", true, true},                // the probe of earlier versions
      {"~2001.nfl.tavex-654321ab.tmp", false, false},   // a write may be under way
      {"mine/~a.fla.tavex-00ff00ff.tmp", true, false},  // a folder the sweep is not given
      {"~2001.nfl.tavex-0123ABCD.tmp", true, false},    // not the digits the program writes
      {"~2001.nfl.tavex-0123abc.tmp", true, false},
      {"~2001.nfl.tavex-0123abcde.tmp", true, false},
      {"~.tavex-0123abcd.tmp", true, false},  // no name before it
      {"2001.nfl.tavex-0123abcd.tmp", true, false},
      {"~2001.nfl.tavex-0123abcd.tmp.old", true, false},
      {"~2001.nfl.tavex0123abcd.tmp", true, false},
      {"2001.nfl", true, false},
      // The temporary files of earlier versions, without the mark, cannot be
      // told from a user's own.
      {"~2001.nfl.123456.tmp", true, false},
      {"~wk05.01.Ab3xYz", true, false},
      {"~temp.tmp", true, false},
  };
  for (const auto& c : cases) {
    WriteText(folder.path() / c.name, "x");
    if (c.old) fs::last_write_time(folder.path() / c.name, hour_ago);
  }
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path(), std::chrono::minutes(1), {"Consensus"}), 3);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed) << c.name;
    EXPECT_EQ(IsProgramTemporaryName(fs::path(c.name).filename().string()),
              c.removed || !c.old || std::string(c.name).starts_with("mine/"))
        << c.name;
  }
  EXPECT_TRUE(fs::is_directory(folder.path() / "~dir.tavex-00000001.tmp"));
  EXPECT_EQ(TemporaryFileTarget("~2001.nfl.tavex-0123abcd.tmp"), "2001.nfl");
  EXPECT_EQ(TemporaryFileTarget("~2001.nfl.123456.tmp"), std::nullopt);
}

// What a crash left of a write, of a download and of the write probe goes at
// the next start, in the program folder and in its consensus folders.
TEST(RemoveStaleTemporaryFiles, TheProgramFolderIsSweptAtStart) {
  TempFolder folder, bundled;
  WriteText(folder.path() / "2001.nfl", "");
  fs::create_directory(folder.path() / "Consensus");
  fs::create_directory(folder.path() / "ConsensusOU");
  const char* left[] = {"~2001.nfl.tavex-0000002a.tmp", "~wk05.01.tavex-89abcdef.tmp",
                        ".tavex-write-test", "Consensus/~a.fla.tavex-12345678.tmp",
                        "ConsensusOU/~b.fla.tavex-9abcdef0.tmp"};
  for (const char* name : left) {
    WriteText(folder.path() / name, "half a file");
    fs::last_write_time(folder.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  std::string error;
  EXPECT_EQ(PrepareProgramFolder(folder.path(), bundled.path(), error), 0);
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"2001.nfl", "Consensus", "ConsensusOU"}));
  EXPECT_TRUE(fs::is_empty(folder.path() / "Consensus"));
  EXPECT_TRUE(fs::is_empty(folder.path() / "ConsensusOU"));
}

// Files of the user's own whose names look like temporary files stay, in the
// program folder, in its consensus folders and in a folder of the user's
// inside it, old or new, however often the program starts.
TEST(RemoveStaleTemporaryFiles, TheUsersOwnFilesStayThroughEveryStart) {
  TempFolder folder, bundled;
  WriteText(folder.path() / "2001.nfl", "");
  for (const char* sub : {"Consensus", "ConsensusOU", "mydocs"})
    fs::create_directory(folder.path() / sub);
  std::vector<std::string> users;
  for (const char* sub : {"", "Consensus/", "mydocs/"})
    for (const char* name : {"~notes.2024.tmp", "~budget.xls.1.tmp", "~wk05.01.backup",
                             "~old.01.draft1", "~myformula.fla.123.tmp", "~letter.doc.2.tmp"})
      users.push_back(std::string(sub) + name);
  // A file of the program's own kind in a folder the program does not write to.
  users.push_back("mydocs/~letter.doc.tavex-0123abcd.tmp");
  const auto now = fs::file_time_type::clock::now();
  for (size_t i = 0; i < users.size(); ++i) {
    WriteText(folder.path() / users[i], users[i]);
    fs::last_write_time(folder.path() / users[i],
                        i % 2 ? now - std::chrono::hours(24 * 40) : now - std::chrono::seconds(5));
  }
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    // A temporary file of the program's own that a crash left goes each time.
    const fs::path own = folder.path() / "~2001.nfl.tavex-0000abcd.tmp";
    WriteText(own, "half a season");
    fs::last_write_time(own, now - std::chrono::minutes(2));
    std::string error;
    EXPECT_EQ(PrepareProgramFolder(folder.path(), bundled.path(), error), 0);
    EXPECT_FALSE(fs::exists(own));
    for (const std::string& name : users)
      EXPECT_EQ(ReadFileBytes(folder.path() / name), name) << name;
  }
}

// Every temporary file the program makes is one the start recognises.
TEST(CreateTemporaryBeside, MakesANameTheStartRemoves) {
  TempFolder folder;
  for (const char* name : {"2001.nfl", "wk05.01", "setup.exe", "Tavex.ini"}) {
    fs::path temp;
    std::string error;
    const int fd = CreateTemporaryBeside(folder.path() / name, temp, error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    EXPECT_EQ(temp.parent_path(), folder.path());
    EXPECT_TRUE(IsProgramTemporaryName(temp.filename().string())) << temp;
    EXPECT_TRUE(temp.filename().string().starts_with(std::string("~") + name + ".")) << temp;
    EXPECT_EQ(TemporaryFileTarget(temp.filename().string()), name);
  }
}

// Whether another open of a file can take its lock now.
bool LockIsFree(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The temporary file is locked for as long as its descriptor, or a copy of
// it, is open: a sweep leaves it however old it looks, and removes it once
// the writer is gone.
TEST(CreateTemporaryBeside, TheFileStaysLockedWhileItsDescriptorIsOpen) {
  TempFolder folder;
  fs::path temp;
  std::string error;
  const int fd = CreateTemporaryBeside(folder.path() / "slow.01", temp, error);
  ASSERT_GE(fd, 0) << error;
  const int copy = ::dup(fd);
  fs::last_write_time(temp, fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_FALSE(LockIsFree(temp));
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path(), std::chrono::minutes(1)), 0);
  ::close(fd);
  EXPECT_FALSE(LockIsFree(temp));  // the copy holds it
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path(), std::chrono::minutes(1)), 0);
  ::close(copy);
  EXPECT_TRUE(LockIsFree(temp));
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path(), std::chrono::minutes(1)), 1);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A folder that cannot be written is named in the error of a write there,
// not the temporary file the user never made.
TEST(WriteFileAtomically, AFolderThatCannotBeWrittenIsNamed) {
  TempFolder folder;
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  WriteText(locked / "2001.nfl", "old");
  testing::UnwritableFolder unwritable(locked);
  if (!unwritable.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
  bool replaced = true;
  const std::string error = WriteFileAtomically(locked / "2001.nfl", "new", &replaced);
  EXPECT_TRUE(error.starts_with("Cannot write " + (locked / "2001.nfl").string() + ": the folder " +
                                locked.string() + " cannot be written ("))
      << error;
  EXPECT_EQ(error.find("~"), std::string::npos) << error;
  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadFileBytes(locked / "2001.nfl"), "old");
}

// A write given permission bits gives them to the file, new or not, as a
// copy that must be as private as its original needs.
TEST(WriteFileAtomically, TakesTheGivenPermissionBits) {
  TempFolder folder;
  const fs::path file = folder.path() / "2001.nfl.old";
  ASSERT_EQ(WriteFileAtomically(file, "one", nullptr, 0600u), "");
  EXPECT_EQ(FilePermissions(file), 0600u);
  ASSERT_EQ(WriteFileAtomically(file, "two", nullptr, 0640u), "");
  EXPECT_EQ(FilePermissions(file), 0640u);
  ASSERT_EQ(WriteFileAtomically(file, "three"), "");  // without: the file keeps its own
  EXPECT_EQ(FilePermissions(file), 0640u);
  EXPECT_EQ(ReadFileBytes(file), "three");
  EXPECT_EQ(FilePermissions(folder.path() / "missing"), std::nullopt);
}

// A season file that is a link into another folder is rewritten beside the
// file the link leads to: a write a crash interrupted leaves its temporary
// file there, and the start's sweep removes it there too (and only its own).
TEST(RemoveStaleTemporaryFiles, LooksBesideTheFilesLinksLeadTo) {
  TempFolder folder, elsewhere;
  WriteText(elsewhere.path() / "2001.nfl", "season");
  fs::create_symlink(elsewhere.path() / "2001.nfl", folder.path() / "2001.nfl");
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {"~2001.nfl.tavex-0123abcd.tmp", true},   // the linked file's
      {"~2000.nfl.tavex-0123abcd.tmp", false},  // of a file there that is not linked
      {"~2001.nfl.123456.tmp", false},          // without the mark
      {"~2001.nfl.tavex-0123abcd.tmp~", false}, {"2001.nfl", false},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) != "2001.nfl") WriteText(elsewhere.path() / c.name, "x");
    fs::last_write_time(elsewhere.path() / c.name, hour_ago);
  }
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path(), std::chrono::minutes(1)), 1);
  for (const auto& c : cases)
    EXPECT_EQ(fs::exists(elsewhere.path() / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(folder.path() / "2001.nfl"));

  // The same through the start of the program.
  WriteText(elsewhere.path() / "~2001.nfl.tavex-0000002a.tmp", "half a season");
  fs::last_write_time(elsewhere.path() / "~2001.nfl.tavex-0000002a.tmp", hour_ago);
  TempFolder bundled;
  std::string error;
  EXPECT_EQ(PrepareProgramFolder(folder.path(), bundled.path(), error), 0);
  EXPECT_FALSE(fs::exists(elsewhere.path() / "~2001.nfl.tavex-0000002a.tmp"));
}

// Another process's write, held up at each of its changes of the disk (as a
// slow disk or a long download holds it), keeps its temporary file through a
// start's sweep however old the file looks; the write then ends whole. Beside
// the file a link leads to as well.
TEST(RemoveStaleTemporaryFiles, AWriteInProgressInAnotherProcessKeepsItsFile) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "through a link" : "in the program folder");
    TempFolder folder, elsewhere, bundled;
    const fs::path written = (linked ? elsewhere.path() : folder.path()) / "2001.nfl";
    WriteText(written, "old");
    if (linked) fs::create_symlink(written, folder.path() / "2001.nfl");
    const std::string bytes(1 << 20, 'n');
    int held_with_temporary = 0;
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << "the write never finished";
      testing::PausedChild child(n, [&] {
        ::_exit(WriteFileAtomically(folder.path() / "2001.nfl", bytes).empty() ? 0 : 1);
      });
      ASSERT_TRUE(child.started());
      if (child.paused()) {
        std::vector<fs::path> temporaries;
        for (const auto& entry : fs::directory_iterator(written.parent_path()))
          if (IsProgramTemporaryName(entry.path().filename().string()))
            temporaries.push_back(entry.path());
        ASSERT_LE(temporaries.size(), 1u) << "change " << n;
        for (const fs::path& temp : temporaries)
          fs::last_write_time(temp, fs::file_time_type::clock::now() - std::chrono::hours(1));
        std::string error;
        PrepareProgramFolder(folder.path(), bundled.path(), error);
        for (const fs::path& temp : temporaries)
          EXPECT_TRUE(fs::exists(temp)) << "held before change " << n << ": " << temp;
        held_with_temporary += !temporaries.empty();
      }
      const bool finished = !child.paused();
      ASSERT_TRUE(child.Resume()) << "change " << n;
      EXPECT_EQ(ReadFileBytes(written), bytes) << "change " << n;
      EXPECT_EQ(Names(written.parent_path()), std::vector<std::string>{"2001.nfl"})
          << "change " << n;
      if (finished) break;
      WriteText(written, "old");
    }
    // Held after the file was made: its writing, flush, closing and rename.
    EXPECT_GE(held_with_temporary, 4);
  }
}

}  // namespace
}  // namespace tavex
