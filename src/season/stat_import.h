#pragma once

#include <functional>
#include <string>

#include "platform/host.h"
#include "season/session.h"

namespace tavex {

// How an import ended.
enum class ImportOutcome {
  Refused,     // no file, a missing file, not a "*.01" file or a malformed one: nothing written
  Stopped,     // the user answered No: nothing written
  NotWritten,  // the season file could not be replaced: nothing written, the error shown
  Completed,   // every line was handled and written; the completion message was shown
};

// What an import that changed no game says of it.
inline constexpr char kNothingChangedText[] =
    "Nothing changed: the season file held it all already.";

// What a completed import wrote.
struct ImportCounts {
  int games_changed = 0;  // games updated with new values, added or taken out
};

// The shell's refresh of the active child window; force also refreshes the
// entry windows.
using RefreshActiveChildFn = std::function<void(bool force)>;

// Imports a weekly stat file ("*.01", full path) into the season file of its
// year in the program folder and patches the season arrays in place. The
// whole file is read and checked before anything is written; a fault is shown
// with its line and value. Each line inserts, deletes or updates a game of
// its week, asking through the host before it imports over existing scores,
// fills a playoff placeholder or overwrites team names; a No that ends the
// import writes nothing. Every question comes before the one write: the
// season file is replaced once, whole, through a flushed temporary file
// (after keeping the file as it was as "<year>.nfl.old" when a game is added
// or taken out), so a crash leaves the season as it was before the import or
// as it is after it, never between. A season file the user made read-only is
// refused, with its name, before anything is asked or written; an import that
// changes no game writes nothing. A write that fails shows its error and
// writes nothing; a folder that cannot be flushed after the file was replaced
// is one warning. At the end it shows "Import of Week n Completed", with
// kNothingChangedText when no game changed and the number of games that
// matched no game, if any, calls
// refresh_active_child(true) and, when given, fills `counts`.
ImportOutcome Import(Session& session, const std::string& file_name, Host& host,
                     const RefreshActiveChildFn& refresh_active_child,
                     ImportCounts* counts = nullptr);

}  // namespace tavex
