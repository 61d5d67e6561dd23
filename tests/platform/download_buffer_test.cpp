#include "platform/download_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavex {
namespace {

// Bytes arriving in pieces, with or without a declared length: taken whole
// up to the largest size; refused as soon as the length or the bytes pass
// it, and then nothing is held and nothing more is taken.
TEST(DownloadBuffer, TakesUpToItsLargestSizeAndRefusesPastIt) {
  const std::string refusal =
      "The listing of \"/pub\" on host is larger than 10 bytes, so "
      "nothing of it was kept";
  const struct {
    const char* what;
    uint64_t largest;
    long long declared;  // -1: none
    std::vector<std::string> pieces;
    int refused_from;  // the first call (the declared length first) refused; -1: none
  } cases[] = {
      {"the largest size in pieces", 10, -1, {"12345", "67890"}, -1},
      {"the largest size declared", 10, 10, {"1234567890"}, -1},
      {"a byte past it", 10, -1, {"12345", "67890", "x", "more"}, 2},
      {"one piece past it", 10, -1, {"12345678901"}, 0},
      {"a length past it", 10, 11, {"12345"}, 0},
      {"a huge length", 10, 1LL << 62, {"12345"}, 0},
      {"no limit", 0, 1LL << 62, {"12345", "67890", "x"}, -1},
      {"nothing", 10, 0, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DownloadBuffer buffer("The listing of \"/pub\" on host", c.largest);
    std::string expected;
    std::vector<std::string> refusals;
    if (c.declared >= 0) refusals.push_back(buffer.Declare(static_cast<uint64_t>(c.declared)));
    for (const std::string& piece : c.pieces) {
      refusals.push_back(buffer.Append(piece.data(), piece.size()));
      if (!buffer.Refused()) expected += piece;
    }
    EXPECT_EQ(buffer.Refused(), c.refused_from >= 0);
    EXPECT_LE(buffer.Data().size(), c.largest == 0 ? expected.size() : c.largest);
    if (c.refused_from < 0) {
      EXPECT_EQ(buffer.Data(), expected);
      for (const std::string& text : refusals)
        EXPECT_EQ(text, "");
      continue;
    }
    // Refused from that call on, holding nothing.
    EXPECT_EQ(buffer.Data(), "");
    for (size_t i = 0; i < refusals.size(); ++i)
      EXPECT_EQ(refusals[i], static_cast<int>(i) < c.refused_from ? "" : refusal) << i;
  }
}

TEST(DownloadBuffer, ClearDropsWhatItHeldAndTakesAgain) {
  DownloadBuffer buffer("x", 4);
  EXPECT_EQ(buffer.Append("12345", 5), "x is larger than 4 bytes, so nothing of it was kept");
  buffer.Clear();
  EXPECT_FALSE(buffer.Refused());
  EXPECT_EQ(buffer.Append("1234", 4), "");
  EXPECT_EQ(buffer.Data(), "1234");
  buffer.Clear();
  EXPECT_EQ(buffer.Data(), "");
  EXPECT_EQ(buffer.Data().capacity(), std::string().capacity());
}

}  // namespace
}  // namespace tavex
