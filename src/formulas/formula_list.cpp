/*
 * Builds the sorted list of formula files in a folder, picks the entry to select in it, and
 * deletes the good or bad files. Listing and deleting share the same name filter, so a file the
 * list would not recognise is not deleted either.
 */
#include "formulas/formula_list.h"

#include <algorithm>
#include <cctype>

namespace tavex {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWithFla(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".fla") == 0;
}

}  // namespace

GoodBadKind GoodBadKindOf(const std::string& name) {
  const std::string head = Lower(name.substr(0, 4));
  if (head == "good") return GoodBadKind::Good;
  // Only the prefix counts, so "Badger.fla" is Bad too, and DeleteGoodBadFiles would remove it.
  if (head.compare(0, 3, "bad") == 0) return GoodBadKind::Bad;
  return GoodBadKind::None;
}

std::vector<std::string> FilterFormulaNames(std::vector<std::string> names, bool exclude_good_bad) {
  // 1. Keep the formula files, without the good and bad ones when asked.
  std::erase_if(names, [&](const std::string& name) {
    return !EndsWithFla(name) || (exclude_good_bad && GoodBadKindOf(name) != GoodBadKind::None);
  });
  // 2. Sort on the lower-case names, ties in byte order.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    // The key must be made before the name is moved into the pair.
    std::string key = Lower(name);
    keyed.emplace_back(std::move(key), std::move(name));
  }
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& entry : keyed)
    names.push_back(std::move(entry.second));
  return names;
}

std::vector<std::string> ListFormulaFiles(const fs::path& folder, bool exclude_good_bad) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code lets a failed type query skip one entry; sharing ec would end the
    // whole listing.
    std::error_code type_error;
    if (it->is_regular_file(type_error)) names.push_back(it->path().filename().string());
  }
  return FilterFormulaNames(std::move(names), exclude_good_bad);
}

int FormulaListSelection(const std::vector<std::string>& list, const std::string& remembered) {
  if (list.empty()) return -1;
  const auto found = std::find(list.begin(), list.end(), remembered);
  return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

int DeleteGoodBadFiles(const fs::path& folder, GoodBadKind kind) {
  if (kind == GoodBadKind::None) return 0;
  int deleted = 0;
  // The names are collected before the first removal, so the folder is not being iterated while it
  // changes.
  for (const std::string& name : ListFormulaFiles(folder, false)) {
    if (GoodBadKindOf(name) != kind) continue;
    std::error_code ec;
    // A file that cannot be removed is passed over and not counted.
    if (fs::remove(folder / name, ec)) ++deleted;
  }
  return deleted;
}

}  // namespace tavex
