/*
 * Runs LayoutRules against a form and controls that exist only in memory and compares the
 * resulting positions and sizes as exact numbers. A typical test builds the fakes, registers rules
 * with a source, a border and the controls to move, calls Resize and reads the geometry back. The
 * rules reach the fakes through pointers kept from registration, so the fakes must still be alive
 * when Resize runs. Proportional and font rules take the sizes found at registration as their
 * base, so a test changes the form after registering them. Drawing locks and created labels are
 * recorded by the form for checking.
 */
#include "components/layout_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/numbers.h"

namespace tavex {
namespace {

using Property = LayoutControl::Property;

// A control that keeps its properties in whole twips, refuses negative
// sizes, and may have no font.
class FakeControl : public LayoutControl {
 public:
  FakeControl(double left, double top, double width, double height, double font = 0,
              std::string tag = {})
      : values_{{Property::Left, left},
                {Property::Top, top},
                {Property::Width, width},
                {Property::Height, height}},
        font_(font),
        tag_(std::move(tag)) {}

  // The constructor fills in the four properties used here; at() would throw std::out_of_range for
  // one without an entry.
  std::optional<double> Get(Property property) const override { return values_.at(property); }
  // A refused size returns false before anything is stored or counted, so the old size survives.
  // Positions may be negative. Accepted values are rounded to whole twips, with halves going to
  // the even neighbour: 2.5 is kept as 2.
  bool Set(Property property, double value) override {
    if ((property == Property::Width || property == Property::Height) && value < 0) return false;
    values_[property] = rt::RoundHalfEven(value);
    ++writes;
    return true;
  }
  bool MeasuredByInnerArea() const override { return false; }
  std::optional<double> ScaleWidth() const override { return std::nullopt; }
  std::optional<double> ScaleHeight() const override { return std::nullopt; }
  // A font size of 0 stands for a control without a font: reading gives nullopt and SetFontSize
  // refuses, so the size stays 0.
  std::optional<double> FontSize() const override {
    return font_ > 0 ? std::optional<double>(font_) : std::nullopt;
  }
  bool SetFontSize(double size) override {
    if (font_ <= 0) return false;
    font_ = size;
    return true;
  }
  std::string Tag() const override { return tag_; }

  double left() const { return values_.at(Property::Left); }
  double top() const { return values_.at(Property::Top); }
  double width() const { return values_.at(Property::Width); }
  double height() const { return values_.at(Property::Height); }
  double font() const { return font_; }
  int writes = 0;

 private:
  std::map<Property, double> values_;
  double font_;
  std::string tag_;
};

// A form whose inner area is its size, and that runs a layout pass when its
// height is set (as a resize would).
class FakeForm : public LayoutForm {
 public:
  FakeForm(double width, double height) : width_(width), height_(height) {}

  std::optional<double> Get(Property property) const override {
    switch (property) {
      case Property::Width:
        return width_;
      case Property::Height:
        return height_;
      default:
        return 0.0;
    }
  }
  // The height is stored before the pass starts, so the nested Resize already measures the new
  // value. Nothing here stops the recursion; that is left to LayoutRules. Setting the width starts
  // no pass, and with a null rules pointer the height doesn't either.
  bool Set(Property property, double value) override {
    if (property == Property::Width) width_ = value;
    if (property == Property::Height) {
      height_ = value;
      if (rules) rules->Resize();
    }
    return true;
  }
  bool MeasuredByInnerArea() const override { return true; }
  std::optional<double> ScaleWidth() const override { return width_; }
  std::optional<double> ScaleHeight() const override { return height_; }
  std::optional<double> FontSize() const override { return std::nullopt; }
  bool SetFontSize(double) override { return false; }
  std::string Tag() const override { return {}; }

  std::vector<LayoutControl*> Controls() override { return controls; }
  // The control sits behind a unique_ptr, so the returned pointer stays good when the labels
  // vector grows and moves its elements. It lasts as long as the form.
  LayoutControl* CreateLabel(const std::string& name, const std::string& caption,
                             LayoutControl* container) override {
    // A label sized to its caption: 100 twips a character, 200 high.
    labels.push_back({name, caption, container,
                      std::make_unique<FakeControl>(0, 0, 100.0 * caption.size(), 200)});
    return labels.back().control.get();
  }
  void LockDrawing(bool locked) override { lock_calls.push_back(locked); }

  // Changes both sizes without starting a pass, unlike Set, so a test decides itself when Resize
  // runs.
  void Size(double width, double height) {
    width_ = width;
    height_ = height;
  }

  struct Label {
    std::string name, caption;
    LayoutControl* container;
    std::unique_ptr<FakeControl> control;
  };
  std::vector<LayoutControl*> controls;
  std::vector<Label> labels;
  std::vector<bool> lock_calls;
  LayoutRules* rules = nullptr;

 private:
  double width_, height_;
};

TEST(LayoutRules, EachRuleOnAFormSource) {
  // Form 9000 x 6000; control at (1000, 500), 2000 x 1500; border 400.
  struct Case {
    int rule;
    double left, top, width, height;
  };
  // Rules 1, 10 and 12 give one control 9000 - 2 x 400 = 8200 of width. Rule 2 keeps the left
  // edge: 9000 - 1000 - 400 = 7600. Rule 3 does the same downwards: 6000 - 500 - 400 = 5100. Rules
  // 4 and 5 copy the form's height or width and leave the border out. Rule 7 puts the right edge
  // 400 inside, 9000 - 2000 - 400 = 6600, and rule 8 starts 400 beyond it. Rules 11 and 13 give a
  // height of 6000 - 2 x 400 = 5200. The codes 0 and 19 move nothing.
  for (const Case& c : {
           Case{1, 400, 500, 8200, 1500},
           Case{2, 1000, 500, 7600, 1500},
           Case{3, 1000, 500, 2000, 5100},
           Case{4, 1000, 500, 2000, 6000},
           Case{5, 1000, 500, 9000, 1500},
           Case{6, 1000, 400, 2000, 1500},
           Case{7, 6600, 500, 2000, 1500},
           Case{8, 9400, 500, 2000, 1500},
           Case{9, 400, 500, 2000, 1500},
           Case{10, 400, 500, 8200, 1500},
           Case{11, 1000, 400, 2000, 5200},
           Case{12, 400, 500, 8200, 1500},
           Case{13, 1000, 400, 2000, 5200},
           Case{0, 1000, 500, 2000, 1500},
           Case{19, 1000, 500, 2000, 1500},
       }) {
    // Fresh objects for each case keep one rule's result from becoming the next rule's starting
    // geometry.
    FakeForm form(9000, 6000);
    FakeControl control(1000, 500, 2000, 1500);
    LayoutRules rules;
    rules.AddRule(c.rule, &form, 400, {&control});
    rules.Resize();
    EXPECT_EQ(control.left(), c.left) << "rule " << c.rule;
    EXPECT_EQ(control.top(), c.top) << "rule " << c.rule;
    EXPECT_EQ(control.width(), c.width) << "rule " << c.rule;
    EXPECT_EQ(control.height(), c.height) << "rule " << c.rule;
  }
}

// A control's own position counts, whereas a form's inner area starts at 0. The left edge is 1000
// + 3000 + 100 = 4100 and the top is 2000 + 50 = 2050.
TEST(LayoutRules, ControlSourceIsMeasuredByItsBox) {
  FakeControl source(1000, 2000, 3000, 500);
  FakeControl control(0, 0, 700, 300);
  LayoutRules rules;
  rules.AddRule(8, &source, 100, {&control});  // right of the source
  rules.AddRule(6, &source, 50, {&control});   // 50 below its top
  rules.AddRule(4, &source, 0, {&control});    // as tall as it
  rules.Resize();
  EXPECT_EQ(control.left(), 4100);
  EXPECT_EQ(control.top(), 2050);
  EXPECT_EQ(control.height(), 500);
}

TEST(LayoutRules, SideBySideAndStacked) {
  FakeForm form(9000, 6000);
  FakeControl a(0, 0, 10, 10), b(0, 0, 10, 10), c(0, 0, 10, 10);
  LayoutRules rules;
  rules.AddRule(10, &form, 300, {&a, &b, &c});
  rules.AddRule(11, &form, 200, {&a, &b});
  rules.Resize();
  // (9000 - 4 x 300) / 3 = 2600 wide, at 300, 3200, 6100.
  EXPECT_EQ(a.width(), 2600);
  // Each left edge is the previous one plus a width and a gap: 300 + 2600 + 300 = 3200, then 3200
  // + 2900 = 6100.
  EXPECT_EQ(a.left(), 300);
  EXPECT_EQ(b.left(), 3200);
  EXPECT_EQ(c.left(), 6100);
  // (6000 - 3 x 200) / 2 = 2700 high, at 200 and 3100.
  EXPECT_EQ(a.height(), 2700);
  EXPECT_EQ(a.top(), 200);
  EXPECT_EQ(b.top(), 3100);
  // The third control is not in the stacking rule, so its top stays where it was.
  EXPECT_EQ(c.top(), 0);
}

// The second and third controls keep their widths, and the first gets what they and four gaps
// leave: 9000 - 4 x 100 - 1000 - 1500 = 6100. The others follow at 100 + 6100 + 100 = 6300 and
// 6300 + 1000 + 100 = 7400.
TEST(LayoutRules, RowGivesTheFirstControlTheFreeWidth) {
  FakeForm form(9000, 6000);
  FakeControl first(0, 0, 500, 10), second(0, 0, 1000, 10), third(0, 0, 1500, 10);
  LayoutRules rules;
  rules.AddRule(12, &form, 100, {&first, &second, &third});
  rules.Resize();
  EXPECT_EQ(first.width(), 6100);
  EXPECT_EQ(first.left(), 100);
  EXPECT_EQ(second.left(), 6300);
  EXPECT_EQ(third.left(), 7400);
  EXPECT_EQ(third.left() + third.width(), 9000 - 100);
}

TEST(LayoutRules, MaxSizesAndRefusedValues) {
  FakeForm form(1000, 800);
  FakeControl control(0, 0, 300, 300);
  LayoutRules rules;
  rules.AddMaxHeight(250, {&control});
  rules.AddMaxWidth(260, {&control});
  rules.AddRule(1, &form, 600, {&control});  // 1000 - 1200: refused, width stays
  rules.Resize();
  EXPECT_EQ(control.height(), 250);
  EXPECT_EQ(control.width(), 260);
  // The refused width does not undo or stop the rest of the rule: the left edge still moves to the
  // border.
  EXPECT_EQ(control.left(), 600);
}

TEST(LayoutRules, ProportionalLayoutFollowsTheForm) {
  FakeForm form(6000, 4000);
  FakeControl control(600, 400, 1200, 800);
  form.controls = {&control};
  LayoutRules rules;
  // The base sizes are taken here, so the form must still have its first size. Later the factors
  // are 9000 / 6000 = 1.5 across and 2000 / 4000 = 0.5 down, which turns left 600 into 900 and top
  // 400 into 200.
  rules.AddPropotional(form);
  form.Size(9000, 2000);
  rules.Resize();
  EXPECT_EQ(control.left(), 900);
  EXPECT_EQ(control.top(), 200);
  EXPECT_EQ(control.width(), 1800);
  EXPECT_EQ(control.height(), 400);
}

TEST(LayoutRules, WideScreenSizesDoNotOverflow) {
  // 3840 pixels are 57600 twips: beyond 16 bits.
  FakeForm form(57600, 32400);
  FakeControl control(28800, 16200, 5760, 3240);
  form.controls = {&control};
  LayoutRules rules;
  rules.AddPropotional(form);
  EXPECT_EQ(rules.OrigScaleWidth(), 57600);
  form.Size(28800, 16200);
  rules.Resize();
  EXPECT_EQ(control.left(), 14400);
  EXPECT_EQ(control.width(), 2880);
}

// The smaller of the two growth factors decides: 9000 x 8000 gives 1.5 and 2, so 10 points become
// 15. At 6000 x 2000 the smaller one is 0.5 and the font stays at 10. The control starts at 10.4,
// yet an unchanged form also gives 10, so fractions of a point do not survive.
TEST(LayoutRules, FontsGrowWithTheFormButNeverShrink) {
  struct Case {
    double width, height, font;
  };
  // Registered on a 6000 x 4000 form with a 10-point font.
  for (const Case& c : {Case{3000, 2000, 10}, Case{9000, 8000, 15}, Case{12000, 6000, 15},
                        Case{6000, 4000, 10}, Case{6000, 2000, 10}}) {
    FakeForm form(6000, 4000);
    FakeControl control(0, 0, 100, 100, 10.4);
    FakeControl noFont(0, 0, 100, 100);
    form.controls = {&control, &noFont};
    LayoutRules rules;
    rules.AddFontResizing(form);
    form.Size(c.width, c.height);
    rules.Resize();
    EXPECT_FLOAT_EQ(control.font(), c.font) << c.width << " x " << c.height;
    EXPECT_EQ(noFont.font(), 0);
  }
}

TEST(LayoutRules, FrontInsertionsStandBeforeAppendedRules) {
  FakeForm form(6000, 4000);
  FakeControl control(0, 0, 100, 100);
  LayoutRules rules;
  rules.AddRule(1, &form, 0, {&control});
  rules.AddRule(3, &form, 0, {&control});
  rules.AddFontResizing(form, {&control});
  rules.KeepFormProportional(form);
  std::vector<int> codes;
  for (const auto& rule : rules.Rules())
    codes.push_back(rule.Rule);
  // The font rule, 17, went in front of 1 and 3, and the form rule, 18, was then put in front of
  // that. Among front insertions the latest stands first.
  EXPECT_EQ(codes, (std::vector<int>{18, 17, 1, 3}));
}

TEST(LayoutRules, KeptShapeIsAppliedBeforeTheOtherRulesMeasure) {
  FakeForm form(6000, 3000);
  FakeControl control(0, 0, 100, 100);
  LayoutRules rules;
  form.rules = &rules;  // the height change resizes the form again
  int passes = 0;
  rules.AfterResizing = [&] { ++passes; };
  rules.AddRule(3, &form, 100, {&control});
  rules.KeepFormProportional(form);
  form.Size(8000, 1000);
  rules.Resize();
  // The form was registered at 2 to 1, so a width of 8000 asks for a height of 4000. Rule 3 then
  // gives 4000 - 100 = 3900; had it measured first, it would have found 1000 and given 900.
  EXPECT_EQ(form.Get(Property::Height), 4000);
  EXPECT_EQ(control.height(), 3900);
  EXPECT_EQ(passes, 1);  // the nested resize ran no pass
}

TEST(LayoutRules, EventsAndDrawingLock) {
  FakeForm form(6000, 4000);
  FakeControl control(0, 0, 100, 100);
  LayoutRules rules;
  int before = 0;
  int after = 0;
  rules.BeforeResizing = [&](bool& cancel) {
    ++before;
    cancel = true;  // not consulted
  };
  rules.AfterResizing = [&] { ++after; };
  rules.TargetForm(&form);
  rules.Resize();
  EXPECT_EQ(after, 1);  // also without rules
  EXPECT_EQ(before, 0);
  rules.AddRule(1, &form, 100, {&control});
  // BeforeResizing runs when the first rule is added, not from Resize. Further rules and passes
  // leave the count at 1, and the cancel flag it sets does not hold up the passes below.
  EXPECT_EQ(before, 1);
  rules.AddMaxHeight(50, {&control});
  rules.AddFontResizing(form, {&control});
  rules.Resize();
  rules.Resize();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 3);
  EXPECT_EQ(control.width(), 5800);
  // Three Resize calls leave three pairs, so a lock is released before the next pass takes it.
  EXPECT_EQ(form.lock_calls, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(LayoutRules, CaptionLabels) {
  FakeForm form(9000, 6000);
  FakeControl tagged(3000, 1000, 1200, 300, 0, "Home");
  FakeControl plain(3000, 2000, 1200, 300);
  FakeControl container(0, 0, 100, 100);
  LayoutRules rules;
  // The control without a tag gets no label, and the null container means the form itself is used.
  rules.AddCaptions(form, nullptr, 70, 2, {&tagged, &plain});
  ASSERT_EQ(form.labels.size(), 1u);
  // Good only until another label is added, because the vector may then move its elements. The
  // loop below adds more and no longer uses it.
  const auto& label = form.labels[0];
  EXPECT_EQ(label.name, "ctlLabel1");
  EXPECT_EQ(label.caption, " Home");
  EXPECT_EQ(label.container, &form);
  // 500 wide, 200 high: right edge 70 left of the control, centred on it.
  EXPECT_EQ(label.control->left() + label.control->width(), 3000 - 70);
  EXPECT_EQ(label.control->top(), 1000 + 150 - 100);

  struct Case {
    int position;
    double left, top;
  };
  // The label is 500 x 200. Position 0 centres it above: left 3000 + 600 - 250 = 3350, top 1000 -
  // 70 - 200 = 730. Position 1 puts it below, at 1000 + 300 + 70 = 1370, and 3 to the right, at
  // 3000 + 1200 + 70 = 4270. For 9 the label is created but stays at 0, 0.
  for (const Case& c :
       {Case{0, 3350, 730}, Case{1, 3350, 1370}, Case{3, 4270, 1050}, Case{9, 0, 0}}) {
    rules.AddCaptions(form, &container, 70, c.position, {&tagged});
    const auto& more = form.labels.back();
    EXPECT_EQ(more.container, &container);
    EXPECT_EQ(more.control->left(), c.left) << c.position;
    EXPECT_EQ(more.control->top(), c.top) << c.position;
  }
  // Numbers run on across calls, and the skipped control used none up. Captions are placed once,
  // so no rule is left behind.
  EXPECT_EQ(form.labels.back().name, "ctlLabel5");
  EXPECT_TRUE(rules.Rules().empty());
}

}  // namespace
}  // namespace tavex
