#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavex {

// The numbered files a formula test writes: "Good<n>.fla" and "Bad<n>.fla".
enum class GoodBadKind { None, Good, Bad };

// Whether a name begins with "good" (its first four letters, any case) or
// "bad" (its first three).
GoodBadKind GoodBadKindOf(const std::string& name);

// The formula list from the names of a folder: the names ending exactly in
// ".fla" (so not the 14-value "W...FLA" files), sorted without regard to case
// (ties in byte order), without the good and bad files when `exclude_good_bad`.
std::vector<std::string> FilterFormulaNames(std::vector<std::string> names, bool exclude_good_bad);

// FilterFormulaNames over the regular files of a folder; an empty list when
// the folder cannot be read.
std::vector<std::string> ListFormulaFiles(const std::filesystem::path& folder,
                                          bool exclude_good_bad);

// The entry a rebuilt list selects: the entry equal to `remembered` (exact
// case) when it is not the first, else the first; -1 for an empty list.
int FormulaListSelection(const std::vector<std::string>& list, const std::string& remembered);

// Deletes every formula file of a kind ("good*.fla" or "bad*.fla", the prefix
// in any case) in a folder. Returns the number deleted.
int DeleteGoodBadFiles(const std::filesystem::path& folder, GoodBadKind kind);

}  // namespace tavex
