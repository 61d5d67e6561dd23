#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Rules of the download control that need no network: the texts of its
// status codes, the handle used when none is given and the local file names
// that a download may be saved under.
namespace tavex {

// Default addresses of a new download control (its web home page) and of a
// new update checker (the version file). Placeholders under a reserved
// domain until the program has a web host of its own.
inline constexpr const char* kDefaultHomePage = "http://www.tavex.example/";
inline constexpr const char* kDefaultVersionFileURL = "http://www.tavex.example/version.txt";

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

// The progress text of a status code ("Connecting..."); empty for a code
// that has none.
std::string DownloadStatusText(int16_t code);

// The error text of a read that ended with `code` as its last status
// ("Could not Connect" for 2); "Unknown Error" for codes without one.
std::string DownloadErrorText(int16_t code);

// The local file name that a URL is saved under when the caller gives none:
// its last path segment, query text included ("http://h/a/b.rtf" gives
// "b.rtf"); empty for a URL that ends in "/".
std::string DefaultLocalFile(std::string_view url);

// Why a download may not be saved under a local file name, or empty when it
// may. Downloads are saved in the program folder by plain file name: a name
// with a path, an empty name, "." and ".." and the name of a season file
// (".nfl") are refused.
std::string RefuseDownloadName(std::string_view name);

}  // namespace tavex
