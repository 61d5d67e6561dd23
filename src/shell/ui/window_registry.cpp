/*
 * Keeps two lists of named factories, one for child windows and one for owned windows, and makes a
 * window by finding its name and calling the factory stored with it. Registration has to come
 * first, as an unknown name gives a null pointer. Both lists are searched from the front.
 */
#include "shell/ui/window_registry.h"

namespace tavex {

void WindowRegistry::AddChild(const ChildWindowTraits& traits, ChildFactory factory) {
  for (Child& child : children_)
    if (QString::fromUtf8(child.traits.name) == QString::fromUtf8(traits.name)) {
      // Replaced in its old slot, so the order Children() returns stays the same.
      child = {traits, std::move(factory)};
      return;
    }
  children_.push_back({traits, std::move(factory)});
}

void WindowRegistry::AddWindow(const QString& name, WindowFactory factory) {
  for (Owned& window : windows_)
    if (window.name == name) {
      window.factory = std::move(factory);
      return;
    }
  windows_.push_back({name, std::move(factory)});
}

bool WindowRegistry::Has(const QString& name) const {
  for (const Child& child : children_)
    if (QString::fromUtf8(child.traits.name) == name) return true;
  for (const Owned& window : windows_)
    if (window.name == name) return true;
  return false;
}

std::vector<ChildWindowTraits> WindowRegistry::Children() const {
  std::vector<ChildWindowTraits> traits;
  for (const Child& child : children_)
    traits.push_back(child.traits);
  return traits;
}

QStringList WindowRegistry::OwnedWindows() const {
  QStringList names;
  for (const Owned& window : windows_)
    names << window.name;
  return names;
}

ChildWindow* WindowRegistry::MakeChild(const QString& name, ChildContext& context) const {
  // Letter case is ignored here, while AddChild, Has and MakeWindow compare exactly. Of two names
  // that differ only in case, the one registered first is made.
  for (const Child& child : children_)
    if (QString::fromUtf8(child.traits.name).compare(name, Qt::CaseInsensitive) == 0)
      return child.factory(context);
  return nullptr;
}

QWidget* WindowRegistry::MakeWindow(const QString& name, ChildContext& context) const {
  for (const Owned& window : windows_)
    if (window.name == name) return window.factory(context);
  return nullptr;
}

}  // namespace tavex
