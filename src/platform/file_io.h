#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavex {

// Reads a whole regular file as bytes; no value when it cannot be read (a
// missing file, a folder, a pipe or device, a failed read), with the reason
// in `error` when given.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::string* error = nullptr);

// Why a file may not be replaced because the user protects it: it exists and
// its permission bits let no one write it (as "chmod a-w" leaves it), or
// they do not let this process write it. The bits are read, not tried, so
// that a privileged user, whom they do not stop, leaves the file alone too.
// Returns the refusal naming the file ("<path> is read-only, ..."), empty
// when the file may be replaced or does not exist.
std::string RefuseProtectedFile(const std::filesystem::path& path);

// Replaces a file's contents so that a crash leaves either the old or the new
// file whole: writes a temporary file "~<name>.<number>.tmp" in the same
// folder, flushes it to disk, renames it over the file and flushes the folder.
// The file keeps its permission bits (and its owner, where that is allowed),
// or takes `mode` when given (a copy that must be as private as its
// original); a new file without `mode` gets 0644 less the umask. A file the
// user protects (RefuseProtectedFile) is not replaced: its refusal is the
// error, and nothing is written. A path that
// is a symbolic link stays a link, and the file it leads to is the one
// rewritten. Returns an error text, empty on success. `replaced`, when given,
// tells whether the file now holds the new bytes: a folder that cannot be
// flushed after the rename is reported as an error although the file was
// replaced.
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                bool* replaced = nullptr,
                                std::optional<unsigned> mode = std::nullopt);

// How many files this process has written: each file WriteFileAtomically
// replaced, and each file another writer made (NoteFileWritten). The program
// tells from it whether a piece of work that memory ended wrote anything.
uint64_t FilesWritten();
// Counts a file written other than through WriteFileAtomically (a stream
// opened over a new or emptied file).
void NoteFileWritten();

// The permission bits of a file (of the file a link leads to); none when it
// cannot be read.
std::optional<unsigned> FilePermissions(const std::filesystem::path& path);

// The longest file name WriteFileAtomically can write: its temporary file
// "~<name>.<number>.tmp" takes up to 12 bytes more, within the 255 bytes a
// folder allows a name.
inline constexpr size_t kLongestAtomicWriteName = 255 - 12;

// Creates a new temporary file beside `file`, "~<its name>.<number>.tmp",
// for writing (mode 0644 less the umask), to be renamed over the file once it
// is whole: every file the program writes or downloads is made this way.
// Returns its descriptor and sets `temp`; -1 with `error` (and the cause's
// number in `error_number`, when given) when none can be made.
int CreateTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temp,
                          std::string& error, int* error_number = nullptr);

// Whether a file name is one of the temporary files that CreateTemporaryBeside
// makes ("~2001.nfl.123456.tmp").
bool IsAtomicWriteTemporaryName(const std::string& name);

// The file a look at whether a folder can be written makes and removes at once.
inline constexpr char kWriteProbeName[] = ".tavex-write-test";

// Whether a file name is one of the program's own temporary files: those of
// CreateTemporaryBeside, the write probe (kWriteProbeName), and those that
// earlier versions received a stat file into ("~wk05.01.Ab3xYz"). No other
// name is.
bool IsProgramTemporaryName(const std::string& name);

// Removes the program's own temporary files (IsProgramTemporaryName) that a
// crash left in `folder` and in its subfolders one level down, when they were
// last written at least `min_age` ago (younger ones may belong to a write in
// progress).
// A file of `folder` that is a symbolic link was rewritten beside the file it
// leads to: the temporary files of that file ("~<its name>.<number>.tmp") are
// removed there too. Returns the number of files removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                              std::filesystem::file_time_type::duration min_age);

// The calls that flush a written file and its folder to disk. Tests put
// failing ones in place to see how a write that cannot be made durable is
// handled; everything else leaves them alone.
struct DiskSyncCalls {
  int (*sync_file)(int fd);
  int (*sync_folder)(int fd);
  // Called just before each call of WriteFileAtomically that changes the
  // disk (creating, writing, flushing, closing and renaming the temporary
  // file, flushing the folder); tests end the process there to see what a
  // crash at that moment leaves. None by default.
  void (*before_change)() = nullptr;
};
DiskSyncCalls& DiskSync();

}  // namespace tavex
