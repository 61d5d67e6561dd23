#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
// file whole: writes a temporary file (CreateTemporaryBeside) in the same
// folder, flushes it to disk, renames it over the file and flushes the folder;
// the temporary file stays locked until it has taken the file's place.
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

// The mark of the program's own temporary files: "~<name>.tavex-" and eight
// lowercase hexadecimal digits, then ".tmp" ("~2001.nfl.tavex-0a1b2c3d.tmp").
inline constexpr char kTemporaryMark[] = ".tavex-";
inline constexpr size_t kTemporaryRandomDigits = 8;

// The longest file name WriteFileAtomically can write: its temporary file
// takes 20 bytes more ("~", the mark, the digits, ".tmp"), within the 255
// bytes a folder allows a name.
inline constexpr size_t kLongestAtomicWriteName = 255 - 20;

// Creates a new temporary file beside `file`, "~<its name>.tavex-<8 hex
// digits>.tmp", for writing (mode 0644 less the umask), to be renamed over
// the file once it is whole: every file the program writes or downloads is
// made this way. The descriptor holds an exclusive lock (flock) on the file
// for as long as it, or a copy of it (dup), stays open: the start's clean-up
// never removes a file whose lock it cannot take, so a writer keeps the
// descriptor open until the rename is done. Returns the descriptor and sets
// `temp`; -1 with `error` (and the cause's number in `error_number`, when
// given) when none can be made. A folder that cannot be written is named as
// such ("Cannot write <file>: the folder <folder> cannot be written (...)").
int CreateTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temp,
                          std::string& error, int* error_number = nullptr);

// Whether a cause of a failed creation of a file means that its folder
// cannot be written (no permission, a read-only or immutable folder).
bool IsFolderNotWritableError(int error_number);

// Whether a file name is one of the temporary files that CreateTemporaryBeside
// makes ("~2001.nfl.tavex-0a1b2c3d.tmp"), and the name of the file it was
// made for ("2001.nfl"); no value for any other name.
std::optional<std::string> TemporaryFileTarget(const std::string& name);
bool IsAtomicWriteTemporaryName(const std::string& name);

// The file that earlier versions made and removed at once to see whether a
// folder could be written; a crash at that moment could leave it.
inline constexpr char kWriteProbeName[] = ".tavex-write-test";

// Whether a file name is one of the program's own temporary files: those of
// CreateTemporaryBeside and the write probe of earlier versions
// (kWriteProbeName). No other name is: the temporary files of earlier
// versions without the mark ("~2001.nfl.123456.tmp", "~wk05.01.Ab3xYz")
// cannot be told from a user's files.
bool IsProgramTemporaryName(const std::string& name);

// Removes the program's own temporary files (IsProgramTemporaryName) that a
// crash left: regular files (not links) last written at least `min_age` ago
// whose lock (see CreateTemporaryBeside) can be taken at once, so that a
// write in progress, however long it has run, keeps its file. It looks in
// `folder`, in the subfolders of it named in `subfolders` (no other), and
// beside each file that a symbolic link of `folder` leads to, where only the
// temporary files of that file are removed (a linked file is rewritten
// beside the file the link leads to). Returns the number of files removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                              std::filesystem::file_time_type::duration min_age,
                              const std::vector<std::string>& subfolders = {});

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
