/*
 * Builds the text that reports an update check and writes it to the program folder. Lines joins
 * the parts of both documents; the custom and other data go in unchanged, and no RTF header or
 * closing brace is added around them.
 */
#include "shell/update_document.h"

#include <initializer_list>

#include "platform/file_io.h"

namespace tavex {

namespace {

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines)
    text.append(line).append("\r\n");
  return text;
}

// In RTF the "\par" makes the visible break, while the CR LF that Lines adds only ends the line in
// the file.
std::string YourVersion(std::string_view version) {
  return "Your version - " + std::string(version) + "\\par";
}

}  // namespace

std::string UpToDateDocument(std::string_view custom_data, std::string_view other_data,
                             std::string_view version) {
  return Lines({std::string(custom_data), YourVersion(version), "Is the current version.\\par",
                std::string(other_data) + "\\par"});
}

std::string UpdateAvailableDocument(std::string_view new_version, std::string_view download_url,
                                    std::string_view custom_data, std::string_view other_data,
                                    std::string_view version) {
  // "\fs18" counts half-points, so the note is set in 9 point. The double "\par" before it leaves
  // an empty line.
  return Lines(
      {std::string(custom_data), "New Version available - " + std::string(new_version) + "\\par",
       YourVersion(version), "Click to download now " + std::string(download_url) + "\\par\\par",
       "\\fs18 NOTE: To avoid having to reboot your computer after installation,\\par",
       "you should exit Tavex before running the downloaded file.\\par", std::string(other_data)});
}

std::string WriteUpdateDocument(const std::filesystem::path& program_folder,
                                const std::string& document) {
  return WriteFileAtomically(program_folder / kUpdateDocumentName, document);
}

}  // namespace tavex
