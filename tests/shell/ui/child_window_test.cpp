/*
 * Checks how the main window treats the child windows it hosts: when they are refreshed,
 * activated, unloaded and painted, how their frames stay maximised, and how captions are fitted to
 * their boxes. Each test fills the fixture's registry with factories before Start, because Start
 * already loads Form1 from it. The tests then act through the main window and read what the child
 * classes counted or recorded. A child's traits, not its class, decide how the main window handles
 * it.
 */
#include "shell/ui/child_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "fake_windows.h"
#include "shell_fixture.h"

namespace tavex {
namespace {

using testing::FakeChild;
using testing::kChildWindows;
using testing::ShellFixture;

TEST(ChildWindowPolicies, TheRefreshReachesEachWindowAsItAsks) {
  ShellFixture shell({2001});
  testing::RegisterFakeWindows(shell.windows);
  ASSERT_TRUE(shell.Start());
  for (const ChildWindowTraits& traits : kChildWindows) {
    SCOPED_TRACE(traits.name);
    auto* child = dynamic_cast<FakeChild*>(shell.main->SwitchTo(traits.name));
    ASSERT_NE(child, nullptr);
    // Loading the window may already have refreshed it, so the count starts again here.
    child->refreshes = 0;
    shell.main->RefreshActiveChild(false);
    // An ordinary window counts 1 here and 2 after the forced refresh; one that refreshes only
    // when forced counts 0 and then 1.
    EXPECT_EQ(child->refreshes, traits.refreshOnlyWhenForced ? 0 : 1);
    shell.main->RefreshActiveChild(true);
    EXPECT_EQ(child->refreshes, traits.refreshOnlyWhenForced ? 1 : 2);
  }
}

// A child window that writes down when it activates and unloads.
class RecordingChild : public ChildWindow {
 public:
  RecordingChild(ChildContext& context, const ChildWindowTraits& traits,
                 std::vector<std::string>& unloads)
      : ChildWindow(context, traits), unloads_(unloads) {}
  void refresh() override {}
  int activations = 0;
  QSize size_at_activation;
  bool visible_at_activation = false;

 protected:
  // Size and visibility are noted at the moment of activation, because a later resize or show
  // would hide that it came too early.
  void Form_Activate() override {
    ++activations;
    size_at_activation = size();
    visible_at_activation = isVisible();
  }
  void Form_Unload() override { unloads_.push_back(traits().name); }

 private:
  // The list belongs to the test and must outlive the window, which still writes to it while
  // unloading.
  std::vector<std::string>& unloads_;
};

void RegisterRecordingWindows(WindowRegistry& windows, std::vector<std::string>& unloads) {
  // The factory runs long after this loop, so it keeps its own copy of the traits; the list is
  // held by reference so that all windows write to the same one.
  for (const ChildWindowTraits& traits : kChildWindows)
    windows.AddChild(traits, [traits, &unloads](ChildContext& context) -> ChildWindow* {
      return new RecordingChild(context, traits, unloads);
    });
}

TEST(ChildWindowPolicies, UnloadAllFormsGoesByTheWindowsOwnPositionsAndUnloadsEachOnce) {
  // Declared before the fixture and so destroyed after it: windows unloaded by the fixture's
  // destructor still find the list.
  std::vector<std::string> unloads;
  ShellFixture shell({2001});
  RegisterRecordingWindows(shell.windows, unloads);
  ASSERT_TRUE(shell.Start());
  // Every window loaded at once, in the order of the toolbars.
  for (const ChildWindowTraits& traits : kChildWindows)
    if (traits.name != std::string("Form1"))
      shell.main->mdiArea()
          ->addSubWindow(shell.windows.MakeChild(traits.name, *shell.main))
          ->show();
  // Start loaded Form1 already, so the loop skipped it; a second copy would make nine.
  ASSERT_EQ(shell.main->childWindows().size(), 8);
  shell.main->UnloadAllForms();
  // Form1 was loaded first but goes seventh, which shows that the order of loading does not decide
  // the order of unloading.
  EXPECT_EQ(unloads, (std::vector<std::string>{"lines", "PREDICT", "frmTest", "FORM6", "INJURIES",
                                               "Power", "Form1", "FORM2"}));
  EXPECT_FALSE(shell.main->isVisible());
  shell.main.reset();
  // Destroying the main window afterwards must not unload any window a second time.
  EXPECT_EQ(unloads.size(), 8u);
}

TEST(ChildWindowPolicies, AWindowActivatesOnceWhenFirstShownAtItsFullSize) {
  std::vector<std::string> unloads;
  ShellFixture shell({2001});
  RegisterRecordingWindows(shell.windows, unloads);
  ASSERT_TRUE(shell.Start());
  auto* standings = dynamic_cast<RecordingChild*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  EXPECT_EQ(standings->activations, 1);
  EXPECT_TRUE(standings->visible_at_activation);
  // Made while the main window was hidden, it activated once shown, maximised.
  EXPECT_EQ(standings->size_at_activation, shell.main->mdiArea()->viewport()->size());
  shell.main->RefreshActiveChild(true);
  // Neither a forced refresh nor another week may activate the window again, so work done on
  // activation runs once per load.
  shell.main->cboWeek()->setCurrentIndex(3);
  EXPECT_EQ(standings->activations, 1);
  // Another window loaded later activates at once, at its full size.
  auto* lines = dynamic_cast<RecordingChild*>(shell.main->SwitchTo("lines"));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->activations, 1);
  EXPECT_EQ(lines->size_at_activation, shell.main->mdiArea()->viewport()->size());
  // Switching to another window unloaded the first, and by now nothing else.
  EXPECT_EQ(unloads, std::vector<std::string>{"Form1"});
}

TEST(ChildWindowPolicies, OnlyAWindowThatTakesTheThemeIsPainted) {
  for (const bool takes_theme : {true, false}) {
    SCOPED_TRACE(takes_theme);
    ShellFixture shell({2001});
    // Only the trait for the theme varies between the two rounds; the child class stays the same.
    const ChildWindowTraits traits{"Form1", "Standings", true, takes_theme, 7};
    shell.windows.AddChild(traits, [traits](ChildContext& context) -> ChildWindow* {
      return new FakeChild(context, traits);
    });
    ASSERT_TRUE(shell.Start());
    shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
    ChildWindow* child = shell.main->activeChild();
    ASSERT_NE(child, nullptr);
    const QColor navy(0, 0, 128);
    // The comparison works both ways: the corner must be navy when the window takes the theme and
    // must not be when it does not.
    EXPECT_EQ(child->grab().toImage().pixelColor(5, 5) == navy, takes_theme);
  }
}

TEST(ChildWindowFrames, StayMaximisedWithACloseBoxAndNoRestoreOrMinimiseBox) {
  ShellFixture shell({2001});
  testing::RegisterFakeWindows(shell.windows);
  ASSERT_TRUE(shell.Start());
  for (const char* name : {"Form1", "PREDICT"}) {
    SCOPED_TRACE(name);
    ChildWindow* child = shell.main->SwitchTo(name);
    ASSERT_NE(child, nullptr);
    // The MDI area wraps each child in a subwindow of its own, and that frame carries the window
    // state and the buttons.
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    const Qt::WindowFlags flags = frame->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The frame's menu offers no restore or minimise either.
    for (QAction* action : frame->systemMenu()->actions())
      if (action->isVisible()) {
        // Only visible entries count, since the frame's menu may keep its standard actions and
        // merely hide them.
        EXPECT_NE(action->text(), "&Restore");
        EXPECT_NE(action->text(), "Mi&nimize");
      }
    // Restored or minimised all the same, it is maximised again at once.
    for (const bool minimise : {false, true}) {
      if (minimise)
        frame->showMinimized();
      else
        frame->showNormal();
      // The return to the maximised state may come with a later event, so it is waited for.
      EXPECT_TRUE(testing::WaitFor("the window maximised again", [&] {
        return frame->isMaximized();
      })) << minimise;
      // The state flag alone would not show that the frame really fills the area again.
      EXPECT_EQ(frame->size(), shell.main->mdiArea()->viewport()->size());
    }
  }
}

// A window whose check box's font follows the window's width, as a layout's
// font rule makes it.
class GrowingCaption : public FakeChild {
 public:
  explicit GrowingCaption(ChildContext& context)
      : FakeChild(context, {"Form1", "Standings", true, true, 7}) {
    box = new QCheckBox("UnderDog", this);
    box->setGeometry(10, 10, 120, 22);
    label = new QLabel("Strength of Schedule", this);
    QFont font = label->font();
    font.setPointSizeF(16);
    label->setFont(font);
  }
  void resizeEvent(QResizeEvent* event) override {
    QFont font = box->font();
    // Gives 40 points at a width of 1600, 10 at 400 and 7.5 at 300, while the box keeps its 120 by
    // 22 pixels.
    font.setPointSizeF(width() / 40.0);
    box->setFont(font);
    label->setGeometry(10, 40, width() / 3, 40);  // its font stays as it is
    // The base class comes last, so that its handling of the resize sees the font and the geometry
    // set for this width.
    FakeChild::resizeEvent(event);
  }
  QCheckBox* box;
  QLabel* label;
};

TEST(ChildWindowCaptions, ACaptionTooBigForItsBoxGetsASmallerFontAndItsOwnAgainWhenThereIsRoom) {
  ShellFixture shell({2001});
  shell.windows.AddChild({"Form1", "Standings", true, true, 7},
                         [](ChildContext& context) { return new GrowingCaption(context); });
  ASSERT_TRUE(shell.Start());
  auto* child = dynamic_cast<GrowingCaption*>(shell.main->activeChild());
  ASSERT_NE(child, nullptr);
  // Going back to 1600 after 300 shows that each fit starts from the layout's font and not from
  // the size left by the previous one.
  for (const int width : {1600, 300, 1600, 400}) {
    SCOPED_TRACE(width);
    child->resize(width, 300);
    const double layout = width / 40.0;
    const QSize needed = child->box->sizeHint();
    EXPECT_LE(needed.width(), child->box->width());
    EXPECT_LE(needed.height(), child->box->height());
    // Only as much smaller as it takes: half a point more would not fit.
    const double size = child->box->font().pointSizeF();
    EXPECT_LE(size, layout);
    // When the font was reduced, a trial with half a point more must overflow the box in height;
    // otherwise the caption was made smaller than needed. The fitted size is put back afterwards.
    if (size < layout) {
      QFont bigger = child->box->font();
      bigger.setPointSizeF(size + 0.5);
      child->box->setFont(bigger);
      EXPECT_GT(child->box->sizeHint().height(), child->box->height());
      bigger.setPointSizeF(size);
      child->box->setFont(bigger);
    }
  }
  // With room enough the layout's size stays.
  child->box->resize(400, 60);
  child->resize(400, 300);
  // 400 / 40 = 10 points, the layout's own size.
  EXPECT_EQ(child->box->font().pointSizeF(), 10.0);
  // A caption whose font no layout sets gets its own size back when there is room.
  EXPECT_LT(child->label->font().pointSizeF(), 16.0);
  // At a width of 400 the label gets 133 pixels, too few for its 16 points; at 1600 it gets 533,
  // and the full size must return.
  EXPECT_LE(child->label->sizeHint().width(), child->label->width());
  child->resize(1600, 300);
  EXPECT_EQ(child->label->font().pointSizeF(), 16.0);
}

TEST(ChildWindowPolicies, EachMainWindowLoadsTheWindowsOfItsOwnRegistry) {
  ShellFixture bare({2001});
  // An empty registry must still give a working main window: no child, a plain title, a disabled
  // toolbar button and a null result from SwitchTo. The second fixture runs beside it to show that
  // the registries are not shared.
  bare.windows = WindowRegistry();
  ShellFixture full({2001});
  testing::RegisterFakeWindows(full.windows);
  ASSERT_TRUE(bare.Start());
  ASSERT_TRUE(full.Start());
  EXPECT_EQ(bare.main->activeChild(), nullptr);
  EXPECT_EQ(bare.main->windowTitle(), "Tavex 2001");
  EXPECT_FALSE(bare.main->cToolbar1()->actions()[0]->isEnabled());
  EXPECT_EQ(bare.main->SwitchTo("Form1"), nullptr);
  ASSERT_NE(full.main->activeChild(), nullptr);
  EXPECT_NE(dynamic_cast<FakeChild*>(full.main->activeChild()), nullptr);
  EXPECT_TRUE(full.main->cToolbar1()->actions()[4]->isEnabled());
}

}  // namespace
}  // namespace tavex
