/*
 * Supplies the texts, size limits and naming rules of downloads, and transfers nothing itself.
 * DefaultLocalFile takes a proposed name from an address without judging it; PlanDownloadTarget
 * then passes a name through RefuseDownloadName, checks its ending and looks at what already
 * stands in the program folder. Its result carries either a refusal or a path, with a question to
 * ask before replacing a file.
 */
#include "components/download.h"

#include <algorithm>
#include <cctype>

#include "components/rtf_model.h"
#include "platform/text_encoding.h"
#include "platform/typed_text.h"

namespace tavex {

namespace fs = std::filesystem;

namespace {

// The most characters of an address a message quotes.
constexpr size_t kLinkQuoteChars = 300;

struct StatusTexts {
  int16_t code;
  const char* progress;
  const char* error;
};

// The codes have gaps (7 to 9, and 12), so entries are found by search, not by index.
constexpr StatusTexts kStatusTexts[] = {
    {1, "Finding the resource", "Trouble finding resource. Check Connection"},
    {2, "Connecting...", "Could not Connect"},
    {3, "Redirected...", "Trouble Redirecting"},
    {4, "Beginning to receive data...", "Trouble while receiving"},
    {5, "Received more data...", "Trouble receiving data"},
    {6, "Finished receiving data.", ""},
    {10, "Retrieving from a cache...", "Trouble retrieving from a cache"},
    {11, "Requesting the storage...", "Can't find file"},
    {13, "MIME type...", "Trouble with MIME type"},
    {14, "Local file cache...", "Couldn't find local file cache"},
    {15, "Operating synchronously...", "Trouble operating synchronously"},
    {16, "Completed synchronous operation", "Unknown Error"},
};

const StatusTexts* FindStatus(int16_t code) {
  for (const auto& status : kStatusTexts)
    if (status.code == code) return &status;
  return nullptr;
}

// The four-iterator form of equal also compares lengths. The casts matter because tolower is
// undefined for negative char values, which bytes above 127 can be.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // The size test comes first, because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

std::string DownloadStatusText(int16_t code) {
  const StatusTexts* status = FindStatus(code);
  return status ? status->progress : "";
}

std::string DownloadErrorText(int16_t code) {
  const StatusTexts* status = FindStatus(code);
  // An empty error text counts as none: code 6, which is in the table, and code 7, which is not,
  // both give "Unknown Error".
  return status && *status->error ? status->error : "Unknown Error";
}

std::string QuoteLink(std::string_view url) {
  return QuoteWhole(url, kLinkQuoteChars);
}

uint64_t LargestDocumentBytes(int32_t file_type) {
  return file_type == kDocPicture ? kLargestPictureBytes : kMaxDocumentBytes;
}

std::string DocumentAtText(int32_t file_type, std::string_view url) {
  const char* what = file_type == kDocPicture ? "The picture at "
                     : file_type == kDocText  ? "The document at "
                                              : "The page at ";
  return what + QuoteLink(url);
}

std::string DefaultLocalFile(std::string_view url) {
  // The path starts after the host; the last part runs from the path's last
  // "/" to the end, query and fragment included.
  size_t path = 0;
  if (const size_t scheme = url.find("://"); scheme != url.npos) {
    path = url.find_first_of("/?#", scheme + 3);
    if (path == url.npos || url[path] != '/') return "";
  }
  const size_t path_end = std::min(url.find_first_of("?#", path), url.size());
  const size_t slash = url.substr(0, path_end).rfind('/');
  // Without a slash the whole text is the name; a path ending in a slash, with nothing after it,
  // gives an empty one.
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

bool IsNetworkAddress(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Returns the first reason against the name, or an empty string when it is acceptable.
std::string RefuseDownloadName(std::string_view name) {
  const std::string quoted = QuoteTyped(name);
  // Must stay ahead of the tests below, since front and back are undefined on an empty name.
  if (name.empty() || name == "." || name == "..")
    return "A download needs a file name to be saved under";
  if (rt::HoldsHiddenCharacter(name))
    return "A download's name may not hold a character that does not show: " + quoted;
  if (name.find_first_of("/\\") != std::string_view::npos)
    return "A download is saved by file name only, not by path: " + quoted;
  if (name.front() == '.')
    return "A download is never saved as a hidden file, whose name starts with \".\": " + quoted;
  if (name.front() == ' ' || name.back() == ' ')
    return "A download's name neither starts nor ends with a blank: " + quoted;
  if (name.find_first_of("?#%") != std::string_view::npos)
    return "A download is saved under a plain file name, without the query, fragment or "
           "escapes of an address (\"?\", \"#\", \"%\"): " +
           quoted;
  // Compared without regard to case, so "A.NFL" is refused as well.
  if (EndsWithNoCase(name, ".nfl")) return "A download never replaces a season file: " + quoted;
  return "";
}

DownloadTarget PlanDownloadTarget(const fs::path& program_folder, std::string_view name,
                                  std::string_view extension, std::string_view kind) {
  if (std::string refusal = RefuseDownloadName(name); !refusal.empty())
    return DownloadTarget::Refused(std::move(refusal));
  // Checked after the general rules, so a name with several faults gets the general reason first.
  if (!EndsWithNoCase(name, extension))
    return DownloadTarget::Refused(
        "A download is kept only under " + std::string(kind) + ", ending in \"" +
        std::string(extension) +
        "\", so that it never replaces another kind of file: " + QuoteTyped(name));
  DownloadTarget target{"", program_folder / name, ""};
  std::error_code ec;
  // Links are not followed: a link whose target is gone still counts as existing and brings up the
  // question, and a link to a folder is not treated as a folder. With ec, a failed lookup does not
  // throw.
  const fs::file_status status = fs::symlink_status(target.path, ec);
  if (fs::is_directory(status))
    return DownloadTarget::Refused(QuoteTyped(name) +
                                   " is a folder of the program folder, so no download is kept "
                                   "there");
  if (fs::exists(status))
    target.replace_question = QuoteTyped(name) +
                              " is in the program folder already.\r\nReplace it with the file "
                              "from the server?";
  return target;
}

}  // namespace tavex
