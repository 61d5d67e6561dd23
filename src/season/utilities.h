#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavex {

// Orders two texts byte by byte without regard to ASCII case: -1, 0 or 1;
// a text before any longer text it begins.
int CompareNoCase(const std::string& a, const std::string& b);

// Adds a text to a list (a combo box's lines) unless an entry equal to it
// without regard to case is there; returns the entry's position from 0.
int16_t ComboAddUnique(std::vector<std::string>& list, const std::string& text);

// Sorts `index` so that values[index[lb]], values[index[lb + 1]] ... run in
// ascending (or descending) order over positions lb to `count` (default: the
// last position of values); values are not moved. An index array whose
// elements lb and last are both 0 is first filled with index[j] = j. A bubble
// sort: ascending keeps equal values in order, descending exchanges equal
// neighbours (ties end reversed).
void SortIndex(const std::vector<float>& values, std::vector<int32_t>& index,
               std::optional<int> count = std::nullopt, bool descending = false, int lb = 0);

// Whether a file (not a folder) exists; false for an empty name and for names
// with "*" or "?", without touching the file system.
bool FileExists(const std::string& name);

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

// The message shown when a document cannot be opened.
std::string OpenDocumentFailureText(const std::string& command);

}  // namespace tavex
