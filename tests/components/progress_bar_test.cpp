/*
 * Checks the progress bar's model without a window: its limits and value, caption text, filled
 * length, border rings and hover state. The setters correct what they are given instead of
 * refusing it, and changing a limit can move the value, so the order of calls affects the outcome.
 * Caption and fill are both worked out from where the value lies between the limits.
 */
#include "components/progress_bar.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(ProgBarModel, LimitsAndValueAreClamped) {
  struct Case {
    const char* what;
    int max, min, value;  // set in this order
    int want_max, want_min, want_value;
  };
  // A minimum that reaches the maximum drops to one below it: 100 becomes 99, and the value 50 is
  // then raised to 99. A negative minimum becomes 0 and a maximum below one becomes 1.
  for (const Case& c : {
           Case{"value above max", 100, 0, 150, 100, 0, 100},
           Case{"value below min", 100, 0, -5, 100, 0, 0},
           Case{"min up to max", 100, 100, 50, 100, 99, 99},
           Case{"max below one", 0, 0, 0, 1, 0, 0},
           Case{"negative min", 100, -3, 50, 100, 0, 50},
           Case{"max at min", 100, 40, 50, 100, 40, 50},
       }) {
    ProgBarModel bar;
    bar.SetMax(c.max);
    bar.SetMin(c.min);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.Max(), c.want_max) << c.what;
    EXPECT_EQ(bar.Min(), c.want_min) << c.what;
    EXPECT_EQ(bar.Value(), c.want_value) << c.what;
  }
}

TEST(ProgBarModel, LimitsPullTheValueAlong) {
  ProgBarModel bar;
  bar.SetValue(80);
  bar.SetMax(60);
  EXPECT_EQ(bar.Value(), 60);
  bar.SetMin(40);
  bar.SetValue(10);
  EXPECT_EQ(bar.Value(), 40);
  bar.SetMin(50);
  EXPECT_EQ(bar.Value(), 50);
  // Max at or below Min becomes Min + 1.
  bar.SetMax(30);
  // Here the minimum of 50 holds and the maximum gives way, the reverse of what SetMin does.
  EXPECT_EQ(bar.Max(), 51);
  EXPECT_EQ(bar.Value(), 50);
}

TEST(ProgBarModel, CaptionWithPercentage) {
  struct Case {
    int max, min, value;
    bool add_percent;
    const char* text;
  };
  // The share is taken between the limits, so 150 in 100 to 200 is 50%. One third is written with
  // 15 significant digits.
  for (const Case& c : {Case{100, 0, 50, true, "X 50%"}, Case{3, 0, 1, true, "X 33.3333333333333%"},
                        Case{100, 0, 50, false, "X"}, Case{200, 100, 150, true, "X 50%"},
                        Case{100, 0, 0, true, "X 0%"}}) {
    ProgBarModel bar;
    bar.SetMax(c.max);
    bar.SetMin(c.min);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.CaptionText("X", c.add_percent), c.text);
  }
}

TEST(ProgBarModel, FilledPixels) {
  ProgBarModel bar;
  bar.SetValue(50);
  EXPECT_EQ(bar.FilledPixels(200), 100);
  bar.SetMax(3);
  bar.SetValue(1);
  // One third of 200 is 66.67, which rounds to 67.
  EXPECT_EQ(bar.FilledPixels(200), 67);
  bar.SetValue(0);
  EXPECT_EQ(bar.FilledPixels(200), 0);
  bar.SetValue(3);
  EXPECT_EQ(bar.FilledPixels(200), 200);
}

TEST(ProgBarModel, BorderRings) {
  using E = EdgeKind;
  struct Case {
    int style, width;
    std::vector<EdgeKind> rings;
  };
  // A drawn border has two rings per unit of width. Style 1 at width 2 has three outer rings and
  // one inner, while style 3 splits them two and two.
  for (const Case& c : {
           Case{1, 2, {E::SunkenOuter, E::SunkenOuter, E::SunkenOuter, E::SunkenInner}},
           Case{3, 2, {E::SunkenOuter, E::SunkenOuter, E::RaisedInner, E::RaisedInner}},
           Case{2, 1, {E::RaisedOuter, E::RaisedInner}},
           Case{6, 1, {E::RaisedOuter, E::RaisedInner}},
           Case{4, 1, {E::RaisedOuter, E::SunkenInner}},
           Case{0, 2, {}},
           Case{5, 2, {}},
           Case{7, 2, {}},
           Case{1, 0, {}},
       }) {
    EXPECT_EQ(BorderRings(c.style, c.width), c.rings) << c.style << " x " << c.width;
  }
}

TEST(ProgBarModel, HoverEntersAndLeaves) {
  ProgBarModel bar;
  bar.BorderStyle = kBorderHover;
  EXPECT_EQ(bar.MouseMove(false), HoverChange::None);
  EXPECT_EQ(bar.MouseMove(true), HoverChange::Entered);
  // Hovering is kept in the border style itself: entering swaps it, leaving swaps it back, and a
  // repeated move reports no change.
  EXPECT_EQ(bar.BorderStyle, kBorderHovered);
  EXPECT_EQ(bar.MouseMove(true), HoverChange::None);
  EXPECT_EQ(bar.MouseMove(false), HoverChange::Left);
  EXPECT_EQ(bar.BorderStyle, kBorderHover);
  EXPECT_FALSE(bar.Hovering);

  // Other styles never hover.
  ProgBarModel bump;
  bump.BorderStyle = kBorderBump;
  EXPECT_EQ(bump.MouseMove(true), HoverChange::None);
  EXPECT_EQ(bump.BorderStyle, kBorderBump);
}

}  // namespace
}  // namespace tavex
