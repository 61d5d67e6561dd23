#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"  // FileExists, long used from here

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

}  // namespace tavex
