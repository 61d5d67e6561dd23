#pragma once

#include <functional>
#include <string>

#include "platform/document_command.h"
#include "platform/host.h"

namespace tavex {

// Show-window codes the callers pass (the desktop decides how a program's
// window shows; the code is handed to the opener).
inline constexpr int kShowNormalNoActivate = 4;

// Opens a file, web page or mail address with the program the desktop
// associates with it. `command` is a path (quoted when it holds blanks) or an
// address, optionally followed after a blank by parameters; `folder` is the
// folder to start in (empty: the file's own). It never starts a program: a
// program or another kind of address is refused with a message (see
// DocumentRefusal) and returns false. When the desktop cannot open it, shows
// "Error starting program associated with ..." with this desktop's advice
// (OpenDocumentFailureText) through the host and returns false.
bool OpenDocument(std::string command, int show, Host& host, const std::string& folder = "");

// What opens a document: returns whether it could. Tests record the calls
// instead of starting a program; an empty opener restores the desktop's.
using DocumentOpener = std::function<bool(const DocumentCommand& document, int show)>;
void SetDocumentOpener(DocumentOpener opener);

}  // namespace tavex
