// shell/: the program's frame: the splash and main windows, the child-window
// base and context every window plugs into, themes, help, the document viewer
// and the stats download. May include platform/, formula/, season/ and
// components/; the windows of the subsystems above include it, never back.
#pragma once

#include <QList>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "components/ui/background.h"
#include "components/ui/grid.h"
#include "components/ui/readable_captions.h"
#include "components/ui/veiled_picture.h"
#include "shell/theme.h"
#include "shell/ui/child_context.h"

namespace tavex {

// What the shell asks of a child window, declared by the window itself as
// `static constexpr ChildWindowTraits kTraits` and handed to the base. The
// shell knows no window by its caption: it reads these.
struct ChildWindowTraits {
  const char* name;   // the window's own name ("Form1"), what the toolbar buttons load
  const char* title;  // its caption ("Standings"); the main window reads "Tavex 2001 - [Standings]"
  // The refresh reaches the window only when forced (a new year or week, the
  // style of team names, an option of the formula editor, an import); an
  // unforced refresh (a value box of the formula editor) leaves it alone.
  bool refreshOnlyWhenForced;
  // The shell paints the window with the colour theme (ApplyTheme).
  bool takesTheme;
  // Its place in the order in which UnloadAllForms unloads the windows, from
  // 1; 0 for a window that the main window's own unload takes.
  int unloadPosition;

  friend bool operator==(const ChildWindowTraits& a, const ChildWindowTraits& b);
};

// A child window of the main window: Standings, Statistics, Predictions ...
// One is shown at a time, maximised in the main window.
//
// A window subclasses it, declares its kTraits, takes the ChildContext in its
// constructor (its only way to the rest of the program) and overrides:
// - refresh(): the hidden recalculation button the shell presses;
// - Form_Activate(): work that needs the window at its full size, run once
//   per load, the first time it is the active child, shown and maximised;
// - Form_Unload(): its unload work (saving preferences), run once, whether it
//   is unloaded by a switch, its close box, UnloadAllForms or the program's end;
// - SeasonChanging(): ending work over the loaded seasons before a change of year;
// - SwitchingAway(): ending work before another window is loaded in its place;
// - menus(): the menus the main window's menu bar shows while it is active;
// - themePictureTarget(): the grid (or page) under which the theme's picture lies;
// - ThemeApplied(): recolouring its own captions after the theme is painted
//   (CaptionColor() tells the colour a caption takes).
// The base also keeps every caption inside its control at every size: after
// each resize, a caption too big for its control gets a smaller font
// (FitCaptions); and every caption readable over the theme's background
// (ReadableCaptions). A window that overrides showEvent, resizeEvent or
// closeEvent calls the base's.
class ChildWindow : public QWidget {
  Q_OBJECT

 public:
  ChildWindow(ChildContext& context, const ChildWindowTraits& traits);
  ~ChildWindow() override;

  const ChildWindowTraits& traits() const { return traits_; }
  QString windowName() const { return QString::fromUtf8(traits_.name); }
  QString title() const { return windowTitle(); }

  // The hidden recalculation button: recomputes the window for the selected
  // season, week and options.
  virtual void refresh() = 0;

  // The menus the main window's menu bar shows while this window is active;
  // none leaves the main window's own.
  virtual QList<QMenu*> menus() { return {}; }

  // The window's Help menu, which the menu bar shows at its right end: by
  // default the one of menus() captioned "Help" or "&Help"; none when it has
  // none. So every window's Help stands there; none can forget it.
  virtual QMenu* helpMenu();

  // A new, empty Help menu owned by `owner`, captioned "&Help" so that Alt+H
  // opens it: every window's Help menu comes from here. The window adds its
  // items, or makes the menu a command of the bar itself.
  static QMenu* NewHelpMenu(QWidget* owner);

  // What the menu bar shows, in order: menus() with the Help menu last.
  QList<QMenu*> MenuBarMenus();

  // Before work that rewrites season files under the window (`work`, such as
  // "the import"): an edit the window holds that is not saved yet is saved or
  // dropped, asking the user. Returns false when the work is not to start
  // (Cancel, or an edit that could not be saved). Windows without such edits
  // keep the default.
  virtual bool SettlePendingEdit(const std::string& /*work*/) { return true; }

  // The control that shows the theme's picture under its grid, if any.
  virtual QWidget* themePictureTarget() { return nullptr; }

  // Called by the shell on the active window before it loads the seasons of
  // another year: work of the window over the loaded seasons ends first, as
  // it does when the window unloads. The refresh follows the load.
  virtual void SeasonChanging() {}

  // Called by the shell on the active window before it loads another child
  // window in its place, which may compute at once (the switch unloads this
  // one afterwards): work that lets events run ends first, and what it holds
  // of the shared state goes back as the unload would leave it.
  virtual void SwitchingAway() {}

  // Called by the shell. Paints the window with the theme when it takes the
  // theme: a gradient from ThemeColor1 to ThemeColor2 under its controls, or
  // without a theme (empty ThemeName) a plain ThemeColor2 with white labels
  // and window text; the theme's picture under the picture control when its
  // file exists. Every call first gives back the colours an earlier theme
  // took, so nothing of it stays. Then ThemeApplied() runs.
  void ApplyTheme(const ThemeState& theme);

  // Called by the shell whenever the window becomes the active child: the
  // first time (in a load), Form_Activate runs as soon as the window is shown
  // maximised over the main window's area, which may come some events later.
  void BecameActive();

  // Whether Form_Activate has run.
  bool activated() const { return activated_; }

  // Unloads the window: its unload work, once, then its frame closes and both
  // go, once no event handler runs (one of the window's own may be letting
  // events run: it goes on with the window unloaded).
  void Unload();

  // Whether the window is unloaded or being unloaded.
  bool unloaded() const { return unloaded_; }

  // The text colour of a caption on the window's background: white without a
  // theme, black otherwise; shown lighter or darker where the background
  // under it would leave it unreadable.
  uint32_t CaptionColor() const { return themed_ ? 0x000000u : 0xFFFFFFu; }

 protected:
  ChildContext& context() const { return context_; }

  virtual void Form_Activate() {}
  virtual void Form_Unload() {}
  virtual void ThemeApplied() {}

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Gives a widget's colour role the theme's brush, remembering its own.
  void SetThemeBrush(QWidget* widget, QPalette::ColorRole role, const QBrush& brush);
  // Gives back the colours the theme took, unless the window changed them since.
  void UndoThemeBrushes();
  void RunUnloadWork();
  // Whether the window is maximised over the main window's whole area (or
  // stands alone, outside a frame).
  bool AtFullSize() const;
  void TryActivate();

  ChildContext& context_;
  ChildWindowTraits traits_;
  cBackGround background_;
  ReadableCaptions* readable_;
  struct ThemeBrush {
    QPointer<QWidget> widget;
    QPalette::ColorRole role;
    std::array<QBrush, QPalette::NColorGroups> own;  // the widget's brushes before the theme's
    QBrush theme;                                    // the theme's
    bool autoFill;
  };
  std::vector<ThemeBrush> theme_brushes_;
  // The control given the theme's picture, and the picture.
  QPointer<QWidget> picture_control_;
  PictureUnderText* picture_taker_ = nullptr;
  qint64 picture_key_ = 0;
  bool themed_ = true;
  bool activation_pending_ = false;
  bool activated_ = false;
  bool unloaded_ = false;
};

// A window's guard across its own work that lets events run: true while the
// window is loaded. A window unloaded meanwhile (a switch, its close box, the
// program's end) is still there until that work returns, and the work ends.
template <typename Window>
class WhileLoaded {
 public:
  explicit WhileLoaded(Window* window) : window_(window) {}
  explicit operator bool() const { return window_ && !window_->unloaded(); }
  bool isNull() const { return !*this; }
  Window* operator->() const { return window_.data(); }

 private:
  QPointer<Window> window_;
};

}  // namespace tavex
