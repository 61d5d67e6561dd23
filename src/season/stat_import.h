#pragma once

#include <functional>
#include <string>

#include "platform/host.h"
#include "season/session.h"

namespace tavex {

// How an import ended.
enum class ImportOutcome {
  Refused,    // no file, a missing file, not a "*.01" file or a malformed one: nothing written
  Stopped,    // the user answered No (or chose not to go on after an error)
  Completed,  // every line was handled; the completion message was shown
};

// The shell's refresh of the active child window; force also refreshes the
// entry windows.
using RefreshActiveChildFn = std::function<void(bool force)>;

// Imports a weekly stat file ("*.01", full path) into the season file of its
// year in the program folder and patches the season arrays in place. The
// whole file is read and checked before anything is written; a fault is shown
// with its line and value. Each line inserts, deletes or updates a game of
// its week, asking through the host before it imports over existing scores,
// fills a playoff placeholder or overwrites team names. Every change is
// written at once, in one rewrite of the whole file through a flushed
// temporary file; inserts and deletes first keep the previous file as
// "<year>.nfl.old". A failed write asks "Should I continue?". At the end it
// shows "Import of Week n Completed", with the number of games that matched
// no game and the number of lines that could not be written, if any, and
// calls refresh_active_child(true).
ImportOutcome Import(Session& session, const std::string& file_name, Host& host,
                     const RefreshActiveChildFn& refresh_active_child);

}  // namespace tavex
