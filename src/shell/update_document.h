#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// "update.rtf": the outcome of the update check as the document viewer shows
// it. The program writes its own lines with RTF paragraph and size marks; the
// published custom data carries the RTF header and the other data the rest.
// Texts are Windows-1252 bytes, written as given; every line ends in CR LF.
namespace tavex {

inline constexpr const char* kUpdateDocumentName = "update.rtf";

// The lines when the running version (`version`, "1.0.0") is current.
std::string UpToDateDocument(std::string_view version, std::string_view sCustomData,
                             std::string_view sOtherData);

// The lines when `sNewVersion` is published at `sDownloadURL`.
std::string UpdateAvailableDocument(std::string_view version, std::string_view sNewVersion,
                                    std::string_view sDownloadURL, std::string_view sCustomData,
                                    std::string_view sOtherData);

// Replaces "update.rtf" in the folder with the document. Returns the file's
// path, or an empty path with `error` set when it cannot be written.
std::filesystem::path WriteUpdateDocument(const std::filesystem::path& folder,
                                          const std::string& document, std::string& error);

}  // namespace tavex
