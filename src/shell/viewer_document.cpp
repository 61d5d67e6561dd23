/*
 * Reads the viewer's documents, turns them back into bytes, words its status and error texts, and
 * plans the download of a program that a link names. ReadViewerFile checks that the file opens and
 * is within the size limit, takes its bytes, picks the format from their start and passes them to
 * the matching reader; a step that fails fills in the error and ends the read. The limits are
 * shared by the whole process, so SetViewerLimits affects every later read.
 */
#include "shell/viewer_document.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <new>
#include <system_error>

#include "components/download.h"
#include "platform/file_io.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

DocumentLimits viewer_limits;

std::string ErrorText(const std::string& description, int number) {
  return "Error! " + description + " [" + std::to_string(number) + "]";
}

// The error of a file that cannot be read, or empty when it can be.
std::string ReadError(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return ErrorText("File not found", kErrFileNotFound);
  // The folder test comes first because a folder can open as a stream on some platforms. The
  // stream is opened only to find out whether reading is permitted, and closes again at once.
  if (!std::filesystem::is_regular_file(status) || !std::ifstream(file, std::ios::binary))
    return ErrorText("Path/File access error", kErrPathFileAccess);
  return "";
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, so bytes above 0x7F must pass through
  // unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

ViewerFileRead ReadFileFormat(const std::filesystem::path& file) {
  ViewerFileRead read;
  read.error = ReadError(file);
  if (!read.error.empty()) return read;
  std::ifstream in(file, std::ios::binary);
  char first[10] = {};
  in.read(first, sizeof first);
  // gcount() keeps the view to the bytes really read, so a file shorter than ten bytes is not
  // judged with the zeros behind them.
  read.format = LooksLikeRtf(std::string_view(first, static_cast<size_t>(in.gcount())))
                    ? kRtfFormat
                    : kPlainTextFormat;
  return read;
}

const DocumentLimits& ViewerLimits() {
  return viewer_limits;
}

void SetViewerLimits(const DocumentLimits& limits) {
  viewer_limits = limits;
}

ViewerFileRead ReadViewerFile(const std::filesystem::path& file) {
  ViewerFileRead read;
  read.error = ReadError(file);
  if (!read.error.empty()) return read;
  // A file past the limit is not read at all.
  std::error_code size_error;
  // A file of exactly MaxBytes is still read. On failure file_size returns the largest value,
  // which passes the first test; the error check then keeps the file from being called too large
  // and leaves the failure to the read below.
  if (std::filesystem::file_size(file, size_error) > viewer_limits.MaxBytes && !size_error) {
    read.error = TooLargeToShow(file.string());
    return read;
  }
  try {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
      read.error = ErrorText("Path/File access error", kErrPathFileAccess);
      return read;
    }
    // Looks at the same ten bytes as ReadFileFormat, so both find the same format; substr accepts
    // a shorter text.
    read.format =
        LooksLikeRtf(std::string_view(*bytes).substr(0, 10)) ? kRtfFormat : kPlainTextFormat;
    DocumentRead document = read.format == kRtfFormat
                                ? ReadRtf(*bytes, file.string(), viewer_limits)
                                : ReadPlainText(*bytes, file.string(), viewer_limits);
    read.document = std::move(document.Document);
    read.error = std::move(document.Error);
  } catch (const std::bad_alloc&) {
    // Memory can run out even within the limits. The caller then gets an empty document and the
    // same message as for a file past the size limit.
    read.document = {};
    read.error = TooLargeToShow(file.string());
  }
  return read;
}

int SaveFormatOfName(const std::string& name) {
  // Only the last three letters count, not a dot: "notes.rtf" and "myrtf" both give RTF.
  return Upper(name).ends_with("RTF") ? kRtfFormat : kPlainTextFormat;
}

std::string ViewerFileBytes(const RtfDocument& document, int format) {
  return format == kRtfFormat ? WriteRtf(document) : WritePlainText(document);
}

std::string UndoActionText(int code) {
  static constexpr const char* kNames[] = {"Last Action", "Typing", "Delete",
                                           "Drag Drop",   "Cut",    "Paste"};
  return code >= 0 && code < 6 ? kNames[code] : "";
}

std::string SelectionStatusText(int start, int end, int type, int line, int lines) {
  // `end` is the position after the last selected character: 4 to 7 counts 3 characters. For
  // another type `end` is not used.
  std::string text = type == 1 ? "selection: " + std::to_string(end - start) + " Chars (" +
                                     std::to_string(start) + ")"
                               : "Char: " + std::to_string(start);
  return text + " Line " + std::to_string(line) + " of " + std::to_string(lines);
}

std::string OperationProgressText(int kind, int64_t done, int64_t total) {
  static constexpr const char* kNames[] = {"Load", "Save", "Print"};
  // Kinds count from 1 and the table from 0. An unknown kind still gets the colon, so 10 done
  // reads ": 10".
  std::string text = kind >= 1 && kind <= 3 ? kNames[kind - 1] : "";
  text += ": " + std::to_string(done);
  if (total >= 1) text += " of " + std::to_string(total);
  return text;
}

bool IsProgramLink(const std::string& link) {
  // For a shorter link size() - 3 would wrap to a huge position and substr would throw.
  if (link.size() < 3) return false;
  std::string last = link.substr(link.size() - 3);
  std::transform(last.begin(), last.end(), last.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return last == "exe";
}

DownloadTarget PlanProgramDownload(const std::filesystem::path& program_folder,
                                   const std::string& link) {
  // The address is checked first, so a link refused here never reaches PlanDownloadTarget.
  // IsProgramLink is not asked again; the ".exe" passed on below includes the dot, which that test
  // does not look for.
  if (!IsNetworkAddress(link))
    return DownloadTarget::Refused(
        "A program is downloaded only from a web address (http or https), never copied from "
        "another: " +
        QuoteTyped(link));
  return PlanDownloadTarget(program_folder, DefaultLocalFile(link), ".exe", "a program's name");
}

namespace {

// The most characters of a link a message shows.
constexpr size_t kLinkChars = 300;

}  // namespace

std::string ProgramDownloadedText(const std::string& path) {
  return "The program was downloaded and saved as\r\n" + path +
         "\r\nTavex does not start it: run it yourself if you trust it.";
}

// The reason is added last and as given, with no line end after it.
std::string ProgramNotDownloadedText(const std::string& link, const std::string& why) {
  return "The program at\r\n" + QuoteWhole(link, kLinkChars) +
         "\r\nwas not downloaded, and nothing was saved:\r\n" + why;
}

// `running` is the link of the download under way, not the one just clicked.
std::string ProgramDownloadBusyText(const std::string& running) {
  return "A program is being downloaded already, from\r\n" + QuoteWhole(running, kLinkChars) +
         "\r\nOne download runs at a time: wait until it ends, or cancel it, and then click "
         "the link again.";
}

}  // namespace tavex
