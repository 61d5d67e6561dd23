#include "shell/help_file.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

constexpr const char* kPage = R"(<html><body><h1>Help</h1>
<h2><a name="main-window">The main window</a></h2>
<p>The year box and the <b>week</b> box, and the ratings.</p>
<h2><a name="power-ratings-strength-of-schedule">Power Ratings / Strength of Schedule</a></h2>
<p>Ratings of every team, a week's <code>schedule</code>.</p>
<h2><a name="test-formula">Test Formula</a></h2>
<p>Back-tests a formula over the weeks.</p>
</body></html>)";

TEST(HelpFile, ContextsOpenTheirSection) {
  const struct {
    const char* context;
    const char* anchor;
  } cases[] = {
      {"Test Formula", "test-formula"},
      {"test-formula", "test-formula"},
      {"Power Ratings / Strength of Schedule", "power-ratings-strength-of-schedule"},
      {"Statistics", ""},  // not on the page: its start
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpContextAnchor(kPage, c.context), c.anchor) << c.context;
}

TEST(HelpFile, KeywordsOpenTheFirstSectionThatHoldsThem) {
  const struct {
    const char* key;
    const char* anchor;
  } cases[] = {
      {"strength", "power-ratings-strength-of-schedule"},  // in a heading
      {"WEEK", "main-window"},                             // any case, the first section's text
      {"schedule", "power-ratings-strength-of-schedule"},  // the heading before the text
      {"ratings", "power-ratings-strength-of-schedule"},   // a heading before an earlier text
      {"code", ""},                                        // a tag is no text
      {"nowhere", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpKeyAnchor(kPage, c.key), c.anchor) << c.key;
}

}  // namespace
}  // namespace tavex
