#include "platform/ui/settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavex {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path()); }
  QTemporaryDir folder_;
};

TEST_F(SettingsTest, TypedKeysRoundTripAsText) {
  Setting<bool> names{"Preference", "Names", true};
  Setting<std::string> theme{"Settings", "Theme", "Tavex"};
  Setting<int> graph{"Preference", "GraphType", 1};
  EXPECT_TRUE(names.get());
  EXPECT_EQ(theme.get(), "Tavex");
  EXPECT_EQ(graph.get(), 1);
  EXPECT_FALSE(names.exists());

  names.set(false);
  theme.set("");
  graph.set(3);
  EXPECT_FALSE(names.get());
  EXPECT_EQ(theme.get(), "");  // an empty text is a value, not a missing key
  EXPECT_EQ(graph.get(), 3);
  EXPECT_EQ(OpenSettingsStore()->value("Preference/Names").toString(), "False");

  // Another key of the same name in another section is another setting.
  Setting<bool> other{"Settings", "Names", true};
  EXPECT_TRUE(other.get());
}

TEST_F(SettingsTest, UnreadableValuesGiveTheFallback) {
  OpenSettingsStore()->setValue("Preference/Names", "maybe");
  OpenSettingsStore()->setValue("Preference/Count", "abc");
  EXPECT_TRUE((Setting<bool>{"Preference", "Names", true}.get()));
  EXPECT_EQ((Setting<int>{"Preference", "Count", 7}.get()), 7);
}

}  // namespace
}  // namespace tavex
