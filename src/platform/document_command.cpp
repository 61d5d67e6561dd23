/*
 * Splits a command text into file, parameters and folder, and from that split decides whether the
 * document may be opened and words the message for a refusal or a failed opening.
 * ParseDocumentCommand fills the DocumentCommand that the later functions read. SchemeOf tells
 * addresses from paths, and DocumentPath supplies the full path where a file is meant.
 * DocumentRefusal only returns text, so a caller has to ask it before opening anything.
 */
#include "platform/document_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/typed_text.h"

namespace tavex {

DocumentCommand ParseDocumentCommand(std::string& command, const std::string& folder,
                                     const std::string& current_folder) {
  DocumentCommand result;
  std::string rest;
  // 1. The file part: quoted text, or up to the first blank.
  if (!command.empty() && command[0] == '"' && command.find('"', 1) != std::string::npos) {
    const size_t close = command.find('"', 1);
    result.file = command.substr(1, close - 1);
    rest = command.substr(close + 1);
    // `rest` keeps its leading blank, so `"a b.htm" /x` becomes `a b.htm /x`. Parsing that result
    // again would cut the file part at `a`.
    command = result.file + rest;
  } else {
    // A quote that is never closed lands here too and stays part of the file name.
    const size_t blank = command.find(' ');
    result.file = blank == std::string::npos ? command : command.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : command.substr(blank);
  }
  const size_t first = rest.find_first_not_of(' ');
  result.parameters = first == std::string::npos ? std::string() : rest.substr(first);

  // 2. The folder: given, the file part's own, or the current one.
  if (!folder.empty()) {
    result.folder = folder;
  } else {
    const size_t slash = result.file.find_last_of("\\/");
    // A root keeps its slash, since "C:" or an empty text would no longer name it: "C:\a.htm"
    // gives "C:\", "/a.htm" gives "/", but "/tmp/a.htm" gives "/tmp".
    if (slash == std::string::npos)
      result.folder = current_folder;
    else if (slash == 0 || result.file[slash - 1] == ':')
      result.folder = result.file.substr(0, slash + 1);
    else
      result.folder = result.file.substr(0, slash);
  }
  return result;
}

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The scheme of an address ("http" of "http://..."), lower case; empty for a
// path. A one-letter scheme is a drive ("C:\...").
std::string SchemeOf(const std::string& file) {
  const size_t colon = file.find(':');
  if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(file[0])))
    return "";
  // One character that no scheme may have makes the text a path, so "my file:2.txt" with its blank
  // has no scheme.
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return Lower(std::string_view(file).substr(0, colon));
}

// Names of files that the desktop would run rather than show.
bool HasProgramExtension(const std::string& file) {
  // The size must match the list: a spare element would be an empty text, which every name ends
  // with, and every file would count as a program. Entries are lower case because the name is
  // lowered before the comparison.
  static constexpr std::array<std::string_view, 19> kPrograms = {
      ".exe", ".com", ".bat", ".cmd", ".msi", ".scr", ".pif", ".cpl",      ".vbs",    ".js",
      ".jar", ".ps1", ".hta", ".lnk", ".sh",  ".run", ".bin", ".appimage", ".desktop"};
  const std::string lower = Lower(file);
  return std::any_of(kPrograms.begin(), kPrograms.end(),
                     [&](std::string_view extension) { return lower.ends_with(extension); });
}

constexpr char kBrowserAdvice[] =
    "A default web browser is set in the desktop's settings, or with:\r\n"
    "xdg-settings set default-web-browser <browser>.desktop";

}  // namespace

std::filesystem::path DocumentPath(const DocumentCommand& document) {
  namespace fs = std::filesystem;
  fs::path path(document.file);
  if (path.is_relative()) {
    if (document.file.find_first_of("\\/") == std::string::npos && !document.folder.empty()) {
      path = fs::path(document.folder) / path;
    } else {
      std::error_code error;  // no current folder: the path as it is
      const fs::path full = fs::absolute(path, error);
      if (!error) path = full;
    }
  }
  // Works on the text alone: "a/../b" becomes "b" without looking at the disk, even where "a" is a
  // link.
  return path.lexically_normal();
}

std::string OpenDocumentFailureText(const std::string& command, const DocumentCommand& document) {
  // The command and path come from a page's link or a file name: shown with
  // what does not show by its code, so that neither can turn the message.
  std::string text = "Error starting program associated with " + VisibleText(command) + "\r\n";
  const std::string scheme = SchemeOf(document.file);
  if (scheme == "mailto")
    return text +
           "A default mail program is set in the desktop's settings, or with:\r\n"
           "xdg-settings set default-url-scheme-handler mailto <program>.desktop";
  // Mail has returned above, so any other scheme gets the browser advice.
  if (!scheme.empty()) return text + kBrowserAdvice;
  const std::string where = VisibleText(DocumentPath(document).string());
  const std::string lower = Lower(document.file);
  if (lower.ends_with(".htm") || lower.ends_with(".html"))
    return text + "The page was written to " + where + " and can be opened from there.\r\n" +
           kBrowserAdvice;
  return text + "The file is at " + where +
         " and can be opened from there.\r\n"
         "The program for its kind of file is set in the desktop's settings, or with:\r\n"
         "xdg-mime default <program>.desktop <its type>";
}

std::string DocumentRefusal(const DocumentCommand& document) {
  namespace fs = std::filesystem;
  const std::string refusal =
      "Tavex opens web pages, mail addresses and documents, and never starts a program:\r\n" +
      VisibleText(document.file);
  const std::string scheme = SchemeOf(document.file);
  // An address is settled by its scheme alone and never reaches the disk checks below.
  if (!scheme.empty())
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto" ? ""
                                                                                          : refusal;
  // Tested before the disk, so a program's name is refused even when no such file exists.
  if (HasProgramExtension(document.file)) return refusal;
  const fs::path path = DocumentPath(document);
  std::error_code error;
  // Follows symbolic links, so a link is judged by the permissions of the file it leads to.
  const fs::file_status status = fs::status(path, error);
  // Folders must leave here: their execute bits mean that they can be entered, and the test below
  // would refuse them.
  if (error || !fs::is_regular_file(status)) return "";
  constexpr fs::perms kExecute =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // One execute bit of the three is enough: mode 0744 is refused, 0644 is not.
  return (status.permissions() & kExecute) != fs::perms::none ? refusal : "";
}

}  // namespace tavex
