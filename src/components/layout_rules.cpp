/*
 * Lays out a window's controls from a list of rules, in two phases. Registration adds entries to
 * the list and, for rules that scale or keep a shape, first records the starting sizes. A pass
 * then walks the list in order and measures each source afresh, so a rule works on what earlier
 * ones have just set. Controls are held as plain pointers and must outlive the rules that name
 * them. Captions stand apart: they are placed at once and enter no rule.
 */
#include "components/layout_rules.h"

#include <algorithm>

#include "platform/numbers.h"

namespace tavex {

namespace {

using Property = LayoutControl::Property;

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double Whole(double value) {
  return rt::RoundHalfEven(value);
}

// The box a rule measures: the inner area of a form or picture box, else the
// control's own box; a read that fails leaves 0.
struct SourceBox {
  double L = 0, T = 0, R = 0, B = 0;
};

SourceBox Measure(const LayoutControl* source) {
  SourceBox box;
  if (!source) return box;
  if (source->MeasuredByInnerArea()) {
    // L and T stay 0 here, because controls inside a form or picture box are placed from its inner
    // corner.
    box.R = Whole(source->ScaleWidth().value_or(0));
    box.B = Whole(source->ScaleHeight().value_or(0));
    return box;
  }
  const auto left = source->Get(Property::Left);
  const auto top = source->Get(Property::Top);
  const auto width = source->Get(Property::Width);
  const auto height = source->Get(Property::Height);
  if (left) box.L = Whole(*left);
  if (top) box.T = Whole(*top);
  // The sum is rounded, not its parts: left 10.4 and width 20.4 give 31, where rounding each first
  // would give 30. Without both reads the edge stays 0.
  if (left && width) box.R = Whole(*left + *width);
  if (top && height) box.B = Whole(*top + *height);
  return box;
}

// Controls a registration works on: the list given, or all of the form's.
std::vector<LayoutControl*> Choose(LayoutForm& frm, std::vector<LayoutControl*> dest) {
  // The form is asked once, at registration, so a control added to it later is not covered by the
  // rule.
  return dest.empty() ? frm.Controls() : dest;
}

// Rules 12 and 13: the first control takes what the others and the borders
// leave; the others follow it, keeping their sizes.
void Row(const std::vector<LayoutControl*>& dest, size_t i, double start, double length,
         double border, Property position, Property size) {
  // Control 0 must be handled first, since the others add up its new size. With start 0, length
  // 1000, border 10 and two followers of 200 and 300, the sum is 520, so control 0 gets width 460
  // at 10. The followers then land at 480 and 690, and the last ends at 990, one border short of
  // the edge.
  double sum = 0;
  const size_t first = i == 0 ? 1 : 0;
  const size_t last = i == 0 ? dest.size() : i;
  for (size_t k = first; k < last; ++k) {
    const auto other = dest[k]->Get(size);
    // One unreadable size makes the sum useless, so control i is left as it is.
    if (!other) return;
    sum += *other + border;
  }
  if (i == 0) {
    dest[0]->Set(size, length - sum - 2 * border);
    dest[0]->Set(position, start + border);
  } else {
    dest[i]->Set(position, start + sum + border);
  }
}

}  // namespace

void LayoutRules::FirstRegistration() {
  if (!first_add_) return;
  bool cancel = false;
  if (BeforeResizing) BeforeResizing(cancel);
  first_add_ = false;
}

void LayoutRules::RecordScale(LayoutForm& frm) {
  // A failed read keeps the value recorded before.
  if (const auto width = frm.ScaleWidth()) orig_scale_width_ = int(Whole(*width));
  if (const auto height = frm.ScaleHeight()) orig_scale_height_ = int(Whole(*height));
}

void LayoutRules::AddRule(int32_t rule, LayoutControl* source, int32_t border,
                          std::vector<LayoutControl*> dest) {
  FirstRegistration();
  rules_.push_back({rule, source, std::move(dest), border});
}

void LayoutRules::AddMaxHeight(int32_t maxHeight, std::vector<LayoutControl*> dest) {
  FirstRegistration();
  rules_.push_back({14, nullptr, std::move(dest), maxHeight});
}

void LayoutRules::AddMaxWidth(int32_t maxWidth, std::vector<LayoutControl*> dest) {
  FirstRegistration();
  rules_.push_back({15, nullptr, std::move(dest), maxWidth});
}

void LayoutRules::AddPropotional(LayoutForm& frm, std::vector<LayoutControl*> dest) {
  FirstRegistration();
  RecordScale(frm);
  std::vector<LayoutControl*> controls = Choose(frm, std::move(dest));
  // Entry i belongs to control i of the rule added below; the pass relies on this shared order. An
  // edge that cannot be read stays 0.
  control_edges_.assign(controls.size(), {});
  for (size_t i = 0; i < controls.size(); ++i) {
    Edges& edges = control_edges_[i];
    const auto left = controls[i]->Get(Property::Left);
    const auto top = controls[i]->Get(Property::Top);
    const auto width = controls[i]->Get(Property::Width);
    const auto height = controls[i]->Get(Property::Height);
    if (top) edges.top = Whole(*top);
    if (top && height) edges.bottom = Whole(*top + *height);
    if (left) edges.left = Whole(*left);
    if (left && width) edges.right = Whole(*left + *width);
  }
  rules_.push_back({16, &frm, std::move(controls), 0});
}

void LayoutRules::KeepFormProportional(LayoutForm& frm) {
  FirstRegistration();
  RecordScale(frm);
  // A recorded width of 0 would divide by zero, so the ratio then keeps its earlier value. An
  // inner area of 4000 by 3000 gives 0.75.
  if (orig_scale_width_ != 0) aspect_ = float(double(orig_scale_height_) / orig_scale_width_);
  // At the front, so that the form has its new height before the rules behind it measure the form.
  rules_.insert(rules_.begin(), {18, &frm, {}, 0});
}

void LayoutRules::AddFontResizing(LayoutForm& frm, std::vector<LayoutControl*> dest) {
  FirstRegistration();
  RecordScale(frm);
  std::vector<LayoutControl*> controls = Choose(frm, std::move(dest));
  font_sizes_.assign(controls.size(), 0);
  for (size_t i = 0; i < controls.size(); ++i) {
    // A size left at 0 marks a control without a readable font, which rule 17 passes over.
    if (const auto size = controls[i]->FontSize()) font_sizes_[i] = int(Whole(*size));
  }
  rules_.insert(rules_.begin(), {17, &frm, std::move(controls), 0});
}

void LayoutRules::AddCaptions(LayoutForm& frm, LayoutControl* cntnr, int32_t spacing,
                              int32_t position, std::vector<LayoutControl*> dest) {
  LayoutControl* container = cntnr ? cntnr : &frm;
  for (LayoutControl* control : Choose(frm, std::move(dest))) {
    const std::string tag = control->Tag();
    if (tag.empty()) continue;
    // Counted before the label is made, so a failed creation uses up its number and names do not
    // repeat.
    ++label_count_;
    LayoutControl* label =
        frm.CreateLabel("ctlLabel" + std::to_string(label_count_), " " + tag, container);
    if (!label) continue;
    const auto left = control->Get(Property::Left);
    const auto top = control->Get(Property::Top);
    const auto width = control->Get(Property::Width);
    const auto height = control->Get(Property::Height);
    const auto labelWidth = label->Get(Property::Width);
    const auto labelHeight = label->Get(Property::Height);
    // The label already exists by now; if a box cannot be read, it stays where it was created.
    if (!left || !top || !width || !height || !labelWidth || !labelHeight) continue;
    // Lines up the two centres: a control at 100 with width 400 and a label of width 100 give 100
    // + 200 - 50 = 250.
    const double centredLeft = *left + *width / 2 - *labelWidth / 2;
    const double centredTop = *top + *height / 2 - *labelHeight / 2;
    switch (position) {
      case 0:
        label->Set(Property::Left, centredLeft);
        label->Set(Property::Top, *top - *labelHeight - spacing);
        break;
      case 1:
        label->Set(Property::Left, centredLeft);
        label->Set(Property::Top, *top + *height + spacing);
        break;
      case 2:
        label->Set(Property::Left, *left - *labelWidth - spacing);
        label->Set(Property::Top, centredTop);
        break;
      case 3:
        label->Set(Property::Left, *left + *width + spacing);
        label->Set(Property::Top, centredTop);
        break;
      default:
        break;
    }
  }
}

void LayoutRules::Resize() {
  // Rule 18 sets the form's height, which may raise another resize before the current pass is
  // done. This turns such a nested call away.
  if (busy_) return;
  if (form_) form_->LockDrawing(true);
  for (const ResizeRule& rule : rules_)
    ResizeControls(rule);
  if (form_) form_->LockDrawing(false);
  if (AfterResizing) AfterResizing();
}

void LayoutRules::ResizeControls(const ResizeRule& rule) {
  const int code = rule.Rule;
  if (code == 18) {
    LayoutControl* form = rule.Source;
    const auto width = form ? form->Get(Property::Width) : std::nullopt;
    if (width) {
      busy_ = true;
      form->Set(Property::Height, double(aspect_) * *width);
      busy_ = false;
    }
    return;
  }
  // Rules 14 and 15 have no source and carry their size in Border; rule 17 needs only the scale
  // worked out below.
  const bool readsBox = code != 14 && code != 15 && code != 17;
  const SourceBox box = readsBox ? Measure(rule.Source) : SourceBox{};
  const double D = rule.Border;
  const auto& dest = rule.dest;
  const double N = double(dest.size());
  // Scale of the form against its recorded inner size (rules 16 and 17).
  float scaleX = 0;
  float scaleY = 0;
  if (code == 16 || code == 17) {
    // Without a recorded size there is nothing to divide by, so the whole rule is skipped.
    if (orig_scale_width_ == 0 || orig_scale_height_ == 0) return;
    const SourceBox formBox = Measure(rule.Source);
    // An inner width recorded as 4000 that is now 6000 gives 1.5.
    scaleX = float(formBox.R / orig_scale_width_);
    scaleY = float(formBox.B / orig_scale_height_);
  }
  for (size_t i = 0; i < dest.size(); ++i) {
    LayoutControl* ctl = dest[i];
    switch (code) {
      case 1:
        ctl->Set(Property::Left, D);
        ctl->Set(Property::Width, (box.R - box.L) - 2 * D);
        break;
      case 2:
        if (const auto left = ctl->Get(Property::Left)) {
          // The left edge stays put and only the width changes, so the result depends on where
          // earlier rules have placed the control.
          ctl->Set(Property::Width, box.R - *left - D);
        }
        break;
      case 3:
        if (const auto top = ctl->Get(Property::Top)) {
          ctl->Set(Property::Height, box.B - *top - D);
        }
        break;
      case 4:
        ctl->Set(Property::Height, box.B - box.T);
        break;
      case 5:
        ctl->Set(Property::Width, box.R - box.L);
        break;
      case 6:
        ctl->Set(Property::Top, box.T + D);
        break;
      case 7:
        if (const auto width = ctl->Get(Property::Width)) {
          ctl->Set(Property::Left, box.R - *width - D);
        }
        break;
      case 8:
        ctl->Set(Property::Left, box.R + D);
        break;
      case 9:
        ctl->Set(Property::Left, box.L + D);
        break;
      case 10:
        // N controls need N + 1 gaps. For a source 1000 wide, D 10 and three controls, each is
        // 1000 / 3 - 40 / 3 = 320 wide, at 10, 340 and 670 from the source's left.
        ctl->Set(Property::Width, (box.R - box.L) / N - D * (N + 1) / N);
        // Read back rather than reused, so the positions follow the width the control really has,
        // even if it refused the new one.
        if (const auto width = ctl->Get(Property::Width)) {
          ctl->Set(Property::Left, box.L + D * double(i + 1) + double(i) * *width);
        }
        break;
      case 11:
        // The same division as rule 10, down the source's height.
        ctl->Set(Property::Height, (box.B - box.T) / N - D * (N + 1) / N);
        if (const auto height = ctl->Get(Property::Height)) {
          ctl->Set(Property::Top, box.T + D * double(i + 1) + double(i) * *height);
        }
        break;
      case 12:
        Row(dest, i, box.L, box.R - box.L, D, Property::Left, Property::Width);
        break;
      case 13:
        Row(dest, i, box.T, box.B - box.T, D, Property::Top, Property::Height);
        break;
      case 14:
        ctl->Set(Property::Height, D);
        break;
      case 15:
        ctl->Set(Property::Width, D);
        break;
      case 16:
        if (i < control_edges_.size()) {
          const Edges& edges = control_edges_[i];
          // Scales the recorded edges, not the current ones, so repeated passes do not pile up
          // rounding errors. Edges 100 and 300 at scale 1.5 give left 150 and width 300.
          ctl->Set(Property::Left, edges.left * scaleX);
          ctl->Set(Property::Top, edges.top * scaleY);
          ctl->Set(Property::Width, (edges.right - edges.left) * scaleX);
          ctl->Set(Property::Height, (edges.bottom - edges.top) * scaleY);
        }
        break;
      case 17:
        if (i < font_sizes_.size() && font_sizes_[i] != 0) {
          // The smaller scale decides, so text does not outgrow the tighter direction: 1.5 and 1.2
          // turn size 10 into 12. The floor of 1 keeps the recorded size when the form gets
          // smaller than it was.
          const float factor = std::max(std::min(scaleX, scaleY), 1.0f);
          ctl->SetFontSize(float(font_sizes_[i] * factor));
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tavex
