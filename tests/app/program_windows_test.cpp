#include "app/program_windows.h"

#include <gtest/gtest.h>

#include "shell/ui/fake_windows.h"
#include "shell/ui/shell_fixture.h"

namespace tavex {
namespace {

// Every window the program registers says, itself, what the shell must know
// of it: the same as the shell's list of child windows.
TEST(ProgramWindows, EachRegisteredWindowDeclaresTheShellsPolicies) {
  const std::vector<ChildWindowTraits> registered = ProgramWindows().Children();
  ASSERT_FALSE(registered.empty());
  testing::ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  for (const ChildWindowTraits& traits : registered) {
    SCOPED_TRACE(traits.name);
    const ChildWindowTraits* expected = testing::ExpectedTraits(traits.name);
    ASSERT_NE(expected, nullptr) << "a window the shell does not know";
    EXPECT_EQ(traits, *expected);
    // The window made by the registry reports the same of itself.
    ChildWindow* window = shell.main->SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->traits(), *expected);
    EXPECT_EQ(window->title(), expected->title);
    EXPECT_EQ(shell.main->windowTitle(), QString("Tavex 2001 - [%1]").arg(expected->title));
  }
}

}  // namespace
}  // namespace tavex
