#pragma once

#include <QString>

#include "shell/ui/child_window.h"
#include "shell/ui/window_registry.h"

namespace tavex::testing {

// Every child window the toolbars switch to, with what the shell must know
// of it: its name, title, whether only a forced refresh reaches it, whether
// it takes the theme, and its place in the unload order.
inline constexpr ChildWindowTraits kChildWindows[] = {
    {"Form1", "Standings", true, true, 7},
    {"lines", "Enter Lines", true, true, 1},
    {"PREDICT", "Predictions", false, true, 2},
    {"FORM6", "Statistics", true, true, 4},
    {"frmTest", "Test Formula", false, true, 3},
    {"Power", "Power Ratings / Strength of Schedule", false, true, 6},
    {"FORM2", "Input Stats", true, true, 8},
    {"INJURIES", "Other Factors", true, true, 5},
};

// The expected traits of a window by its name; none for an unknown name.
inline const ChildWindowTraits* ExpectedTraits(const QString& name) {
  for (const ChildWindowTraits& traits : kChildWindows)
    if (name == traits.name) return &traits;
  return nullptr;
}

// A child window standing in for one not built yet, or for a real one in a
// test of the shell; it counts the presses of its refresh button.
class FakeChild : public ChildWindow {
 public:
  FakeChild(ChildContext& context, const ChildWindowTraits& traits)
      : ChildWindow(context, traits) {}
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

// Registers a fake of every child window in kChildWindows, and a plain
// formula editor.
inline void RegisterFakeWindows(WindowRegistry& windows) {
  for (const ChildWindowTraits& traits : kChildWindows)
    windows.AddChild(traits, [traits](ChildContext& context) -> ChildWindow* {
      return new FakeChild(context, traits);
    });
  windows.AddWindow("frmFormula", [](ChildContext&) { return new QWidget; });
}

}  // namespace tavex::testing
