#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The published version file of the update check: "Version =" and
// "DownloadURL =" on lines of their own, "CustomData =" and "OtherData ="
// as blocks ending at "--end--", keys in any order.
namespace tavex {

// The largest version file the update check reads (64 KiB): its four values
// take a few hundred bytes, and its positions are below 32768. A larger one
// is refused as it arrives.
inline constexpr uint64_t kLargestVersionFileBytes = uint64_t{64} << 10;

struct VersionFile {
  std::string Version;      // the published version, blanks and line end trimmed
  std::string DownloadURL;  // the address of the new setup program, trimmed
  std::string CustomData;   // free text as it stands between its key and "--end--"
  std::string OtherData;
};

// Reads the four values from the file's text. Each key is found at its first
// occurrence (exact case). A one-line value runs to the end of its line (LF,
// or the end of the text) and is trimmed of blanks, tabs and CR; a block value
// starts after the one character following its key and runs up to the next
// "--end--" (to the end of the text when there is none). A missing key gives
// an empty value.
VersionFile ParseVersionFile(std::string_view text);

enum class UpdateOutcome { NoConnection, UpToDate, UpdateAvailable };

// Judges a published version against the running one. No published version:
// NoConnection. The running version is a pattern ("2.0.*" treats every
// revision of 2.0 as current): a match is UpToDate. Otherwise the dotted
// numbers are compared from the left (a missing number counts 0, a wildcard
// in the running version too): only a newer published version is
// UpdateAvailable; an older or unreadable one is UpToDate.
UpdateOutcome JudgeVersion(std::string_view published, std::string_view current);

}  // namespace tavex
