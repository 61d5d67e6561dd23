#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The document that tells the outcome of the update check, "update.rtf" in
// the program folder, shown in the document viewer. Texts are Windows-1252
// bytes, every line ends with CR LF.
namespace tavex {

inline constexpr char kUpdateDocumentName[] = "update.rtf";
inline constexpr char kNoConnectionMessage[] =
    "Couldn't connect to the internet, please check your connection";

// The four lines written when the running version is current: the custom
// data, "Your version - " with `version` and "\par", "Is the current
// version.\par", the other data and "\par".
std::string UpToDateDocument(std::string_view custom_data, std::string_view other_data,
                             std::string_view version);

// The seven lines written when a newer version is published: the custom data,
// the new version, the running version, the download address, the two lines
// of advice to exit first, and the other data.
std::string UpdateAvailableDocument(std::string_view new_version, std::string_view download_url,
                                    std::string_view custom_data, std::string_view other_data,
                                    std::string_view version);

// Writes a document as "update.rtf" in the program folder, replacing an
// earlier one whole. Returns an error text, empty on success.
std::string WriteUpdateDocument(const std::filesystem::path& program_folder,
                                const std::string& document);

}  // namespace tavex
