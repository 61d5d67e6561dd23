#include "shell/ui/child_window.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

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
    child->refreshes = 0;
    shell.main->RefreshActiveChild(false);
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
  void Form_Activate() override {
    ++activations;
    size_at_activation = size();
    visible_at_activation = isVisible();
  }
  void Form_Unload() override { unloads_.push_back(traits().name); }

 private:
  std::vector<std::string>& unloads_;
};

void RegisterRecordingWindows(WindowRegistry& windows, std::vector<std::string>& unloads) {
  for (const ChildWindowTraits& traits : kChildWindows)
    windows.AddChild(traits, [traits, &unloads](ChildContext& context) -> ChildWindow* {
      return new RecordingChild(context, traits, unloads);
    });
}

TEST(ChildWindowPolicies, UnloadAllFormsGoesByTheWindowsOwnPositionsAndUnloadsEachOnce) {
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
  ASSERT_EQ(shell.main->childWindows().size(), 8);
  shell.main->UnloadAllForms();
  EXPECT_EQ(unloads, (std::vector<std::string>{"lines", "PREDICT", "frmTest", "FORM6", "INJURIES",
                                               "Power", "Form1", "FORM2"}));
  EXPECT_FALSE(shell.main->isVisible());
  shell.main.reset();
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
  shell.main->cboWeek()->setCurrentIndex(3);
  EXPECT_EQ(standings->activations, 1);
  // Another window loaded later activates at once, at its full size.
  auto* lines = dynamic_cast<RecordingChild*>(shell.main->SwitchTo("lines"));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->activations, 1);
  EXPECT_EQ(lines->size_at_activation, shell.main->mdiArea()->viewport()->size());
  EXPECT_EQ(unloads, std::vector<std::string>{"Form1"});
}

TEST(ChildWindowPolicies, OnlyAWindowThatTakesTheThemeIsPainted) {
  for (const bool takes_theme : {true, false}) {
    SCOPED_TRACE(takes_theme);
    ShellFixture shell({2001});
    const ChildWindowTraits traits{"Form1", "Standings", true, takes_theme, 7};
    shell.windows.AddChild(traits, [traits](ChildContext& context) -> ChildWindow* {
      return new FakeChild(context, traits);
    });
    ASSERT_TRUE(shell.Start());
    shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
    ChildWindow* child = shell.main->activeChild();
    ASSERT_NE(child, nullptr);
    const QColor navy(0, 0, 128);
    EXPECT_EQ(child->grab().toImage().pixelColor(5, 5) == navy, takes_theme);
  }
}

TEST(ChildWindowPolicies, EachMainWindowLoadsTheWindowsOfItsOwnRegistry) {
  ShellFixture bare({2001});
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
