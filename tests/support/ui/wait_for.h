#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <string>

namespace tavex::testing {

// The longest a test waits for something the program does at once: a window
// shown, activated or closed, a reply of a server on 127.0.0.1, the window
// manager's frame, a process started. Each takes well under a second on a
// quiet machine (most a few milliseconds), so this is over 60 times that: on a
// machine busy with other work the wait still ends, as soon as its event
// comes, and only a fault of the program reaches the limit.
inline constexpr int kWaitMs = 60000;

// Lets events run until `happened` holds, for at most `limit_ms`. The failure
// says what it waited for:  ASSERT_TRUE(WaitFor("the window shown", [&] {...}));
template <typename Happened>
::testing::AssertionResult WaitFor(const std::string& what, Happened happened,
                                   int limit_ms = kWaitMs) {
  if (QTest::qWaitFor(happened, limit_ms)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << limit_ms / 1000.0 << " s for " << what;
}

// Waits until `look` finds nothing wrong (it returns what it finds: faults,
// none when all is well), for at most `limit_ms`; `found` keeps what its last
// look found. For a check of what the program lays out or draws in its own
// time: it passes once that has come, and only a fault reaches the limit.
//   QStringList faults;
//   EXPECT_TRUE(WaitUntilNoneFound("every caption whole", [&] { return Faults(w); }, faults))
//       << faults.join("\n").toStdString();
template <typename Look>
::testing::AssertionResult WaitUntilNoneFound(const std::string& what, Look look,
                                              QStringList& found, int limit_ms = kWaitMs) {
  return WaitFor(
      what,
      [&] {
        found = look();
        return found.isEmpty();
      },
      limit_ms);
}

// Runs the events that are waiting (layouts, deferred passes, painting) and
// those they post in turn.
inline void Settle() {
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

}  // namespace tavex::testing
