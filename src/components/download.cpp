#include "components/download.h"

#include <algorithm>
#include <cctype>

namespace tavex {

namespace {

struct StatusTexts {
  int16_t code;
  const char* progress;
  const char* error;
};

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

}  // namespace

std::string DownloadStatusText(int16_t code) {
  const StatusTexts* status = FindStatus(code);
  return status ? status->progress : "";
}

std::string DownloadErrorText(int16_t code) {
  const StatusTexts* status = FindStatus(code);
  return status && *status->error ? status->error : "Unknown Error";
}

std::string DefaultLocalFile(std::string_view url) {
  const size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string RefuseDownloadName(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name).push_back('"');
  if (name.empty() || name == "." || name == "..")
    return "A download needs a file name to be saved under";
  if (name.find_first_of("/\\") != std::string_view::npos || name.find('\0') != name.npos)
    return "A download is saved by file name only, not by path: " + quoted;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.ends_with(".nfl")) return "A download never replaces a season file: " + quoted;
  return "";
}

}  // namespace tavex
