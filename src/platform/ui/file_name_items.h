#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

// File names read from disk in lists and captions. A name may hold a
// character that does not show as itself (U+202E turns the text after it
// around, U+200B shows nothing): an item shows the name made visible
// ("rtl<U+202E>gnp.fla", VisibleText) and keeps the name's own bytes as its
// data, which is what the program opens, deletes, copies or tests.
namespace tavex {

// The text that shows a file name.
QString ShownFileName(const std::string& name);

// A list item for a file name, and the name an item stands for (empty for an
// item made otherwise).
QListWidgetItem* NewFileNameItem(const std::string& name);
std::string FileNameOf(const QListWidgetItem* item);

// Adds entries for file names at the end of a combo box's list, its
// drop-down widened to show each whole; the name an entry stands for (empty
// for none); the entry of a name, compared byte for byte, or -1.
void AddFileNameItem(QComboBox* box, const std::string& name);
void AddFileNameItems(QComboBox* box, const std::vector<std::string>& names);
std::string FileNameAt(const QComboBox* box, int index);
int FindFileName(const QComboBox* box, const std::string& name);

// Draws every text of a view made visible, leaving the model's data as it
// is: for views over models the program does not fill (a file dialog's).
class VisibleTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace tavex
