#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

// Rules of the download control that need no network: the texts of its
// status codes, the handle used when none is given and the local file names
// that a download may be saved under.
namespace tavex {

// Default addresses of a new download control (its web home page) and of a
// new update checker (the version file). Placeholders under a reserved
// domain until the program has a web host of its own.
inline constexpr const char* kDefaultHomePage = "http://www.tavex.example/";
inline constexpr const char* kDefaultVersionFileURL = "http://www.tavex.example/version.txt";

// The largest file a download keeps unless its caller sets another (1 GiB):
// a larger one is refused as it arrives.
inline constexpr uint64_t kLargestDownloadBytes = uint64_t{1} << 30;

// The largest picture a download takes (8 MiB): a team or background
// picture is a few hundred KB.
inline constexpr uint64_t kLargestPictureBytes = uint64_t{8} << 20;

// The handle of a request made without one, for starting and for cancelling.
inline constexpr const char* kDefaultDownloadHandle = "Wrcy Qncj";

// Status codes of a read, in the order a read normally passes them.
inline constexpr int16_t kStatusFinding = 1;
inline constexpr int16_t kStatusConnecting = 2;
inline constexpr int16_t kStatusRedirecting = 3;
inline constexpr int16_t kStatusBeginData = 4;
inline constexpr int16_t kStatusMoreData = 5;
inline constexpr int16_t kStatusEndData = 6;

// Document types of a request.
inline constexpr int32_t kDocText = 1;
inline constexpr int32_t kDocHtmlAsText = 2;
inline constexpr int32_t kDocFile = 3;
inline constexpr int32_t kDocHtmlAsTextFile = 4;
inline constexpr int32_t kDocPicture = 5;

// The most bytes a document of `file_type` read into memory may have, and
// its text too once an HTML page is turned into text: a picture
// kLargestPictureBytes, a text or a page what the document viewer shows at
// most (kMaxDocumentBytes). A file (kDocFile) has the limits its caller sets.
uint64_t LargestDocumentBytes(int32_t file_type);

// An address as a message quotes it: between double quotes, every line of
// it made visible (QuoteWhole), up to 300 characters.
std::string QuoteLink(std::string_view url);

// How a message names the document of `file_type` at `url`: "The picture
// at "<url>"", "The page at ...", "The document at ..." (QuoteLink).
std::string DocumentAtText(int32_t file_type, std::string_view url);

// The progress text of a status code ("Connecting..."); empty for a code
// that has none.
std::string DownloadStatusText(int16_t code);

// The error text of a read that ended with `code` as its last status
// ("Could not Connect" for 2); "Unknown Error" for codes without one.
std::string DownloadErrorText(int16_t code);

// The local file name that a URL is saved under when the caller gives none:
// the last part of its address, from the last "/" of its path on, query and
// fragment included ("http://h/a/b.rtf" gives "b.rtf", "http://h/get.php?w=3"
// "get.php?w=3", "http://h/x?y=/z.exe" "x?y=/z.exe"); empty for an address
// that ends in "/" or has no path ("http://h").
std::string DefaultLocalFile(std::string_view url);

// Whether an address is read over the network: it starts with "http://" or
// "https://" (in any letter case). Nothing else (a "file:" address above
// all) is read by the download control.
bool IsNetworkAddress(std::string_view url);

// The one rule for a file name that comes from outside (a server's listing,
// a link's address, a Local File box): why it may not name a file of the
// program folder, or empty when it may. A plain name is one file name: not
// empty, no folder part ("/", "\"), not hidden (a leading "."), no blank
// at either end, none of an address's query, fragment or escapes ("?", "#",
// "%"), no character that does not show (rt::IsHiddenCharacter), and not a
// season file's (".nfl"). The refusal quotes the name made visible.
std::string RefuseDownloadName(std::string_view name);

// Where a download is kept in the program folder, and what is asked first.
struct DownloadTarget {
  std::string error;  // why it is not kept; nothing else is set then
  std::filesystem::path path;
  // The question to ask before the download, when a file of that name is
  // there already ("Yes" replaces it); empty when none is.
  std::string replace_question;

  static DownloadTarget Refused(std::string why) { return {std::move(why), {}, {}}; }
};

// Plans keeping a download in the program folder under `name`: the name must
// be plain (RefuseDownloadName) and end in `extension` ("*.01", ".exe"; in
// any letter case), a kind the caller names ("a stat file's name"), so that
// a download never replaces another kind of file; a folder of that name is
// refused, a file of that name asked about.
DownloadTarget PlanDownloadTarget(const std::filesystem::path& program_folder,
                                  std::string_view name, std::string_view extension,
                                  std::string_view kind);

}  // namespace tavex
