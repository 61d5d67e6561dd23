#include "platform/ui/file_name_items.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <memory>

namespace tavex {
namespace {

// Names as a folder may hold them, and the text that shows each: what does
// not show as itself by its code, every other character as it is.
const struct {
  std::string name;
  std::string shown;
} kNames[] = {
    {"plain.fla", "plain.fla"},
    {"rtl\u202Egnp.fla", "rtl<U+202E>gnp.fla"},
    {"my\u2066form\u2069.fla", "my<U+2066>form<U+2069>.fla"},
    {"zero\u200Bwidth.fla", "zero<U+200B>width.fla"},
    {"tab\there.fla", "tab<U+0009>here.fla"},
    {"Caf\u00E9 \u05E9.fla", "Caf\u00E9 \u05E9.fla"},
    {"rtl<U+202E>gnp.fla", "rtl<U+202E>gnp.fla"},  // a name that only looks like a code
};

// A name that is no UTF-8 keeps its bytes, whatever it shows.
const std::string kLatin1Name = "caf\xE9.fla";

TEST(FileNameItems, ListItemsShowTheCodesAndStandForTheNameItself) {
  QListWidget list;
  for (const auto& c : kNames)
    list.addItem(NewFileNameItem(c.name));
  list.addItem(NewFileNameItem(kLatin1Name));
  for (size_t i = 0; i < std::size(kNames); ++i) {
    SCOPED_TRACE(kNames[i].shown);
    EXPECT_EQ(list.item(static_cast<int>(i))->text().toStdString(), kNames[i].shown);
    EXPECT_EQ(FileNameOf(list.item(static_cast<int>(i))), kNames[i].name);
  }
  EXPECT_EQ(FileNameOf(list.item(list.count() - 1)), kLatin1Name);
  EXPECT_EQ(ShownFileName("rtl\u202Egnp.fla"), QString("rtl<U+202E>gnp.fla"));
  // An item made otherwise stands for no file.
  auto other = std::make_unique<QListWidgetItem>("rtl<U+202E>gnp.fla");
  EXPECT_EQ(FileNameOf(other.get()), "");
  EXPECT_EQ(FileNameOf(nullptr), "");
}

TEST(FileNameItems, ComboEntriesShowTheCodesAndAreFoundByTheNamesBytes) {
  QComboBox box;
  box.setEditable(true);
  // The entry an addition makes current already holds its name.
  std::vector<std::string> seen;
  QObject::connect(&box, &QComboBox::currentIndexChanged, &box,
                   [&](int index) { seen.push_back(FileNameAt(&box, index)); });
  std::vector<std::string> names;
  for (const auto& c : kNames)
    names.push_back(c.name);
  AddFileNameItems(&box, names);
  AddFileNameItem(&box, kLatin1Name);
  EXPECT_EQ(seen, std::vector<std::string>{"plain.fla"});
  ASSERT_EQ(box.count(), static_cast<int>(std::size(kNames)) + 1);
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    SCOPED_TRACE(kNames[i].shown);
    EXPECT_EQ(box.itemText(i).toStdString(), kNames[i].shown);
    EXPECT_EQ(FileNameAt(&box, i), kNames[i].name);
    EXPECT_EQ(FindFileName(&box, kNames[i].name), i);
  }
  // The drop-down shows the widest name whole, codes and all.
  int widest = 0;
  for (int i = 0; i < box.count(); ++i)
    widest = std::max(widest, box.view()->fontMetrics().horizontalAdvance(box.itemText(i)));
  EXPECT_GT(box.view()->minimumWidth(), widest);
  // The box's own text shows the codes too.
  box.setCurrentIndex(1);
  EXPECT_EQ(box.currentText().toStdString(), "rtl<U+202E>gnp.fla");
  EXPECT_EQ(FindFileName(&box, kLatin1Name), box.count() - 1);
  EXPECT_EQ(FileNameAt(&box, box.count() - 1), kLatin1Name);
  // Names are compared byte for byte: no case folding, no stand-in.
  EXPECT_EQ(FindFileName(&box, "PLAIN.fla"), -1);
  EXPECT_EQ(FindFileName(&box, "caf\u00E9.fla"), -1);
  EXPECT_EQ(FindFileName(&box, "rtlgnp.fla"), -1);
  EXPECT_EQ(FileNameAt(&box, -1), "");
  EXPECT_EQ(FileNameAt(&box, box.count()), "");
}

TEST(FileNameItems, TheDelegateShowsAViewsTextsByTheirCodesAndLeavesTheData) {
  VisibleTextDelegate delegate;
  for (const auto& c : kNames) {
    const QVariant data(QString::fromStdString(c.name));
    EXPECT_EQ(delegate.displayText(data, QLocale::c()).toStdString(), c.shown);
    EXPECT_EQ(data.toString().toStdString(), c.name);
  }
}

}  // namespace
}  // namespace tavex
