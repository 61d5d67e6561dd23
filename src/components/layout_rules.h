#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavex {

// A control as the layout rules see it: position, size and font size in the
// units of its container (twips in every window), its tag and, for a form or
// a picture box, its inner area. Reads that fail give nothing; writes the
// control refuses (a negative size) return false. Both are skipped.
class LayoutControl {
 public:
  enum class Property { Left, Top, Width, Height };

  virtual ~LayoutControl() = default;
  virtual std::optional<double> Get(Property property) const = 0;
  virtual bool Set(Property property, double value) = 0;
  // Whether the control is measured as a source by its inner area (a form or
  // a picture box) rather than by its box.
  virtual bool MeasuredByInnerArea() const = 0;
  virtual std::optional<double> ScaleWidth() const = 0;
  virtual std::optional<double> ScaleHeight() const = 0;
  // Nothing when the control has no font.
  virtual std::optional<double> FontSize() const = 0;
  virtual bool SetFontSize(double size) = 0;
  virtual std::string Tag() const = 0;
};

// A form: a control with a collection of controls, caption labels made at
// run time and drawing that can be held back during a layout pass.
class LayoutForm : public LayoutControl {
 public:
  // Every control of the form, in collection order.
  virtual std::vector<LayoutControl*> Controls() = 0;
  // Creates a visible label with a transparent back, sized to its caption,
  // in the container with the container's font and text colour. Nothing
  // when it cannot be made.
  virtual LayoutControl* CreateLabel(const std::string& name, const std::string& caption,
                                     LayoutControl* container) = 0;
  virtual void LockDrawing(bool locked) = 0;
};

// The layout rules of one window: each registered rule moves or sizes its
// destination controls from the current box of its source, and a layout pass
// applies them all in list order. Rule codes:
//  1 Left = D, Width = source width - 2 D      10 side by side across the source
//  2 right edge D inside the source's right   11 stacked down the source
//  3 bottom edge D above the source's bottom  12 row whose first control takes the free width
//  4 Height = source height                   13 the same as 12 down a column
//  5 Width = source width                     14 Height = D     15 Width = D
//  6 Top = source top + D                     16 proportional to the form's inner size
//  7 right-aligned D from the source's right  17 fonts grow with the form (never shrink)
//  8 Left = source right + D                  18 the form keeps its shape
//  9 Left = source left + D
// where D is the rule's border. Other codes do nothing.
class LayoutRules {
 public:
  struct ResizeRule {
    int32_t Rule = 0;
    LayoutControl* Source = nullptr;
    std::vector<LayoutControl*> dest;
    int32_t Border = 0;
  };

  // Raised once, at the first registration, before anything is recorded.
  std::function<void(bool& cancel)> BeforeResizing;
  // Raised after every layout pass.
  std::function<void()> AfterResizing;

  // Runs one layout pass (what a resize of the followed form does).
  void Resize();
  // Follows a form: its drawing is held back during each pass. nullptr stops.
  void TargetForm(LayoutForm* form) { form_ = form; }

  // Appends a rule of code 1 to 13 (or any code: others do nothing).
  void AddRule(int32_t rule, LayoutControl* source, int32_t border,
               std::vector<LayoutControl*> dest);
  // Appends rule 14 / 15: the controls' height / width is set to the value.
  void AddMaxHeight(int32_t maxHeight, std::vector<LayoutControl*> dest);
  void AddMaxWidth(int32_t maxWidth, std::vector<LayoutControl*> dest);
  // Records the controls' edges and the form's inner size, and appends rule
  // 16. No controls: every control of the form.
  void AddPropotional(LayoutForm& frm, std::vector<LayoutControl*> dest = {});
  // Records the form's shape and puts rule 18 at the front.
  void KeepFormProportional(LayoutForm& frm);
  // Records the controls' font sizes and puts rule 17 at the front.
  void AddFontResizing(LayoutForm& frm, std::vector<LayoutControl*> dest = {});
  // Creates a caption label " " + Tag for each control with a tag, named
  // "ctlLabel1", "ctlLabel2" ... over the object's life, in cntnr (nullptr:
  // the form), placed Spacing from the control: 0 above, 1 below, 2 left,
  // 3 right. Adds no rule.
  void AddCaptions(LayoutForm& frm, LayoutControl* cntnr, int32_t spacing, int32_t position,
                   std::vector<LayoutControl*> dest = {});

  const std::vector<ResizeRule>& Rules() const { return rules_; }
  int OrigScaleWidth() const { return orig_scale_width_; }
  int OrigScaleHeight() const { return orig_scale_height_; }

 private:
  void FirstRegistration();
  void RecordScale(LayoutForm& frm);
  void ResizeControls(const ResizeRule& rule);

  std::vector<ResizeRule> rules_;
  LayoutForm* form_ = nullptr;
  // Recorded sizes are int: a wide screen in twips does not fit 16 bits.
  int orig_scale_width_ = 0;
  int orig_scale_height_ = 0;
  float aspect_ = 0;
  struct Edges {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  std::vector<Edges> control_edges_;
  std::vector<int> font_sizes_;
  bool first_add_ = true;
  bool busy_ = false;
  int label_count_ = 0;
};

}  // namespace tavex
