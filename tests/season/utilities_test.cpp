/*
 * Checks a list that refuses duplicate texts and a sort that orders positions while the values
 * stay put. ComboAddUnique returns the position of the text, whether it was added or already
 * there.
 */
#include "season/utilities.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(ComboAddUnique, AddsOnlyNewTextsWithoutRegardToCase) {
  std::vector<std::string> list;
  EXPECT_EQ(ComboAddUnique(list, "Wk 1 of 2001"), 0);
  EXPECT_EQ(ComboAddUnique(list, "Wk 2 of 2001"), 1);
  EXPECT_EQ(ComboAddUnique(list, "WK 1 OF 2001"), 0);
  EXPECT_EQ(list, (std::vector<std::string>{"Wk 1 of 2001", "Wk 2 of 2001"}));
}

// The index starts as all zeros, which SortIndex treats as fresh and numbers itself before
// sorting.
std::vector<int32_t> Sorted(const std::vector<float>& values, bool descending,
                            std::optional<int> count = std::nullopt) {
  std::vector<int32_t> index(values.size(), 0);
  SortIndex(values, index, count, descending);
  return index;
}

TEST(SortIndex, SortsTheIndexNotTheValues) {
  EXPECT_EQ(Sorted({3, 1, 2}, false), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(Sorted({3, 1, 2}, true), (std::vector<int32_t>{0, 2, 1}));
}

TEST(SortIndex, TiesKeepTheirOrderAscendingAndTurnDescending) {
  const struct {
    std::vector<float> keys;
    std::vector<int32_t> descending;
  } cases[] = {
      {{0.5, 0.5, 0.5, 0.5, 0.5}, {4, 3, 2, 1, 0}},
      {{1.0, 0.5, 0.5, 0.25, 0.0}, {0, 2, 1, 3, 4}},
      {{0.5, 0.5, 0.75, -1, 1.0}, {4, 2, 0, 1, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sorted(c.keys, true), c.descending);
  EXPECT_EQ(Sorted({2, 1, 1, 1}, false), (std::vector<int32_t>{1, 2, 3, 0}));
}

// The count is the last position sorted, not a number of elements: 2 covers positions 0 to 2 and
// leaves the 7.0 at position 3 alone.
TEST(SortIndex, CountLimitsTheSortedPositionsAndAGivenIndexIsKept) {
  // A division's keys with one spare element after them, as the standings sort.
  EXPECT_EQ(Sorted({0.1f, 0.9f, 0.5f, 7.0f}, true, 2), (std::vector<int32_t>{1, 2, 0, 3}));
  std::vector<float> values = {5, 6, 7};
  std::vector<int32_t> index = {2, 1, 0};  // not fresh: used as given
  SortIndex(values, index, std::nullopt, true);
  EXPECT_EQ(index, (std::vector<int32_t>{2, 1, 0}));
  SortIndex(values, index);
  EXPECT_EQ(index, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace tavex
