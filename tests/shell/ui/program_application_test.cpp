#include "shell/ui/program_application.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <new>
#include <vector>

#include "support/ui/wait_for.h"

namespace tavex {
namespace {

TEST(ProgramApplication, MemoryThatRunsOutEndsThePieceOfWorkNotTheProgram) {
  auto* app = dynamic_cast<ProgramApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr) << "the tests run in the program's application object";
  int messages = 0;
  app->SetOutOfMemoryHandler([&] { ++messages; });
  // A handler that cannot have the memory it asks for, then one that can.
  bool before = false, after = false;
  QTimer::singleShot(0, [&] {
    before = true;
    throw std::bad_alloc();
  });
  QTimer::singleShot(0, [&] { after = true; });
  EXPECT_TRUE(testing::WaitFor("the events after it", [&] { return after; }));
  EXPECT_TRUE(before);
  EXPECT_EQ(messages, 1);
  // The handler goes with the test.
  app->SetOutOfMemoryHandler(nullptr);
}

}  // namespace
}  // namespace tavex
