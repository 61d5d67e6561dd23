#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "components/download.h"
#include "components/rtf_document.h"
#include "platform/download_file.h"

// The files and texts of the document viewer.
namespace tavex {

// Document formats, as the viewer loads and saves them.
inline constexpr int kPlainTextFormat = 1;
inline constexpr int kRtfFormat = 2;

// The filter of the viewer's open and save dialogs.
inline constexpr char kViewerFilter[] =
    "RichText Documents (*.RTF)|*.RTF|Text Documents (*.TXT)|*.TXT|All Files (*.*)|*.*";

// The handle of the viewer's download of a program that a link points to.
inline constexpr char kProgramDownloadHandle[] = "Yada";

// A document file read from disk.
struct ViewerFileRead {
  int format = kPlainTextFormat;
  RtfDocument document;
  // Empty when the file was read; otherwise the viewer's message,
  // "Error! " & description & " [" & number & "]".
  std::string error;
};

// The format of a file by its first ten bytes: RTF when they begin "{\rtf",
// plain text otherwise, whatever the file's name. A missing file is
// "Error! File not found [53]", one that cannot be read (a folder, no
// permission) "Error! Path/File access error [75]".
ViewerFileRead ReadFileFormat(const std::filesystem::path& file);

// The limits the viewer reads documents within: the program's
// (DocumentLimits{}) unless a test has set smaller ones.
const DocumentLimits& ViewerLimits();
void SetViewerLimits(const DocumentLimits& limits);

// Reads a document file whole in the format ReadFileFormat finds: RTF as
// RTF, anything else as Windows-1252 plain text, both within ViewerLimits().
// Errors as ReadFileFormat, and the readers' refusals naming the file:
// "<file> is too large to show." for a file past the size limit (not read
// at all), a document that would hold too much, or one that memory cannot
// hold; "<file> is too deeply nested to show.".
ViewerFileRead ReadViewerFile(const std::filesystem::path& file);

// The format a document is saved in by its file name: RTF when the name ends
// in "RTF" in any letter case, plain text otherwise.
int SaveFormatOfName(const std::string& name);

// A document's bytes in a format: RTF, or Windows-1252 text with CR LF.
std::string ViewerFileBytes(const RtfDocument& document, int format);

// The name of an undo type (the kind of an edit): 0 "Last Action", 1
// "Typing", 2 "Delete", 3 "Drag Drop", 4 "Cut", 5 "Paste"; any other code the
// empty text.
std::string UndoActionText(int code);

// The status strip's text for a selection from `start` to `end` (type 1: text
// selected) on paragraph `line` of `lines`: "selection: 3 Chars (4) Line 1 of
// 2", or "Char: 4 Line 1 of 2" without a selection.
std::string SelectionStatusText(int start, int end, int type, int line, int lines);

// The progress of a long operation (kind 1 load, 2 save, 3 print): "Load: 10
// of 20"; without a total only the amount done; another kind has no name.
std::string OperationProgressText(int kind, int64_t done, int64_t total);

// Whether a link leads to a program, which is downloaded, never opened: its
// last three characters are "exe" in any letter case.
bool IsProgramLink(const std::string& link);

// Where the program a link leads to is downloaded: the last part of the
// link's address (DefaultLocalFile), kept in the program folder only when it
// is a plain name (RefuseDownloadName) ending in ".exe", and asked about when
// a file of that name is there already. Only a web address (http, https) is
// downloaded: a "file:" or other link is refused, so no local file is copied.
DownloadTarget PlanProgramDownload(const std::filesystem::path& program_folder,
                                   const std::string& link);

// What a program download may be: at most kLargestDownloadBytes, and not empty.
inline constexpr DownloadLimits kProgramDownloadLimits{kLargestDownloadBytes, true};

// The viewer's messages about the program a link leads to, the link shown
// whole as messages show what came from outside (QuoteWhole): saved under
// `path`; not downloaded because of `why`, with nothing saved; or not begun
// because the download of `running` has not ended.
std::string ProgramDownloadedText(const std::string& path);
std::string ProgramNotDownloadedText(const std::string& link, const std::string& why);
std::string ProgramDownloadBusyText(const std::string& running);

}  // namespace tavex
