#pragma once

#include <filesystem>
#include <string>

namespace tavex {

// What opening a document means: the file or address, its parameters and the
// folder to start in. Splits a command as the shell's execute call takes it.
struct DocumentCommand {
  std::string file;        // the file part (a quoted part without its quotes)
  std::string parameters;  // what follows it, leading blanks removed
  std::string folder;      // the folder to start in
};

// Splits `command` into file, parameters and folder. A quoted file part is
// unquoted in `command` too. An empty `folder` argument means: the file part's
// own folder ("C:\" style roots kept), else `current_folder`.
DocumentCommand ParseDocumentCommand(std::string& command, const std::string& folder,
                                     const std::string& current_folder);

// The full path of a document that is a file: a bare name in the command's
// folder, any other relative path from the current folder.
std::filesystem::path DocumentPath(const DocumentCommand& document);

// The message shown when a document cannot be opened: "Error starting
// program associated with " and the command, then what a user of this
// desktop can do: for a file, where it is (its full path) so that it can be
// opened from there; and how the desktop's settings choose the program for
// it (xdg-settings for web pages and mail, xdg-mime for other files). The
// command and the path are shown as VisibleText shows them ("<U+202E>").
std::string OpenDocumentFailureText(const std::string& command, const DocumentCommand& document);

// Whether a document may be opened, which never starts a program: a web
// ("http:", "https:", "ftp:") or mail ("mailto:") address, or a file or folder
// that is no program. A program is a file with an execute permission or a name
// ending in a program's extension (".exe", ".bat", ".sh", ".desktop" ...); any
// other address ("file:", "javascript:" ...) is refused too. A relative path
// is resolved as DocumentPath resolves it. Returns the message that refuses it
// (the file shown as VisibleText shows it), or an empty text when it may be
// opened.
std::string DocumentRefusal(const DocumentCommand& document);

}  // namespace tavex
