#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/ui/child_context.h"
#include "shell/ui/child_window.h"

namespace tavex {

// The windows a main window can load, by name: the child windows with their
// traits, and the windows of its own that it owns (the formula editor
// "frmFormula", modeless; the stats download window "frmDownload" and the
// single-game window "Singleg", modal). The program builds one at start
// (src/app/) and hands it to the main window; a test builds its own. Toolbar
// buttons of windows that are not registered stay disabled.
class WindowRegistry {
 public:
  using ChildFactory = std::function<ChildWindow*(ChildContext&)>;
  using WindowFactory = std::function<QWidget*(ChildContext&)>;

  // Registers a child window class: Window declares
  // `static constexpr ChildWindowTraits kTraits` and a constructor
  // `explicit Window(ChildContext&)`.
  template <class Window>
  void AddChild() {
    AddChild(Window::kTraits,
             [](ChildContext& context) -> ChildWindow* { return new Window(context); });
  }

  // Registers a child window by its traits; a window of the same name is replaced.
  void AddChild(const ChildWindowTraits& traits, ChildFactory factory);

  // Registers a window of the main window's own by name; the same name is replaced.
  void AddWindow(const QString& name, WindowFactory factory);

  // Whether a child window or an owned window of that name is registered.
  bool Has(const QString& name) const;

  // The traits of every registered child window, in the order registered.
  std::vector<ChildWindowTraits> Children() const;

  // The names of the registered owned windows, in the order registered.
  QStringList OwnedWindows() const;

  // A new child window of that name, or none when it is not registered.
  ChildWindow* MakeChild(const QString& name, ChildContext& context) const;

  // A new owned window of that name, or none when it is not registered.
  QWidget* MakeWindow(const QString& name, ChildContext& context) const;

 private:
  struct Child {
    ChildWindowTraits traits;
    ChildFactory factory;
  };
  struct Owned {
    QString name;
    WindowFactory factory;
  };
  std::vector<Child> children_;
  std::vector<Owned> windows_;
};

}  // namespace tavex
