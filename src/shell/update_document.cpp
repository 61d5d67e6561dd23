#include "shell/update_document.h"

#include "platform/file_io.h"

namespace tavex {

namespace {

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

}  // namespace

std::string UpToDateDocument(std::string_view version, std::string_view sCustomData,
                             std::string_view sOtherData) {
  std::string out;
  Line(out, sCustomData);
  Line(out, "Your version - " + std::string(version) + "\\par");
  Line(out, "Is the current version.\\par");
  Line(out, std::string(sOtherData) + "\\par");
  return out;
}

std::string UpdateAvailableDocument(std::string_view version, std::string_view sNewVersion,
                                    std::string_view sDownloadURL, std::string_view sCustomData,
                                    std::string_view sOtherData) {
  std::string out;
  Line(out, sCustomData);
  Line(out, "New Version available - " + std::string(sNewVersion) + "\\par");
  Line(out, "Your version - " + std::string(version) + "\\par");
  Line(out, "Click to download now " + std::string(sDownloadURL) + "\\par\\par");
  Line(out, "\\fs18 NOTE: To avoid having to reboot your computer after installation,\\par");
  Line(out, "you should exit Tavex before running the downloaded file.\\par");
  Line(out, sOtherData);
  return out;
}

std::filesystem::path WriteUpdateDocument(const std::filesystem::path& folder,
                                          const std::string& document, std::string& error) {
  const std::filesystem::path path = folder / kUpdateDocumentName;
  error = WriteFileAtomically(path, document);
  return error.empty() ? path : std::filesystem::path();
}

}  // namespace tavex
