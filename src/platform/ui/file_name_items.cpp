/*
 * Keeps two forms of a file name in each list or combo box entry: a visible text to show and the
 * raw bytes under kFileNameRole. The adding functions write both, and the lookups read only the
 * bytes, so the shown text never has to be turned back into a name.
 */
#include "platform/ui/file_name_items.h"

#include <QAbstractItemView>
#include <QScrollBar>

#include "platform/typed_text.h"

namespace tavex {

namespace {

// Where an item keeps its file name's bytes.
constexpr int kFileNameRole = Qt::UserRole;

QByteArray Bytes(const std::string& name) {
  return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::string NameOf(const QVariant& data) {
  const QByteArray bytes = data.toByteArray();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

QString ShownFileName(const std::string& name) {
  return QString::fromStdString(VisibleText(name));
}

QListWidgetItem* NewFileNameItem(const std::string& name) {
  auto* item = new QListWidgetItem(ShownFileName(name));
  item->setData(kFileNameRole, Bytes(name));
  return item;
}

std::string FileNameOf(const QListWidgetItem* item) {
  return item ? NameOf(item->data(kFileNameRole)) : std::string();
}

void AddFileNameItem(QComboBox* box, const std::string& name) {
  // The name goes in with its entry, so a handler of the index the entry
  // makes current finds it.
  box->addItem(ShownFileName(name), Bytes(name));
  // The drop-down as wide as its widest name, codes and all.
  QAbstractItemView* list = box->view();
  // Only the entry just added is measured, at index count - 1; the minimum width grows with wider
  // names and does not shrink again.
  const int width = list->sizeHintForIndex(box->model()->index(box->count() - 1, 0)).width() +
                    list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
  if (width > list->minimumWidth()) list->setMinimumWidth(width);
}

void AddFileNameItems(QComboBox* box, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    AddFileNameItem(box, name);
}

std::string FileNameAt(const QComboBox* box, int index) {
  if (index < 0 || index >= box->count()) return {};
  // addItem stores its user data under Qt::UserRole, so kFileNameRole must stay equal to that role
  // for this to find the name.
  return NameOf(box->itemData(index, kFileNameRole));
}

int FindFileName(const QComboBox* box, const std::string& name) {
  const QByteArray bytes = Bytes(name);
  // Shown texts could not tell entries apart: a name holding U+202E and one spelling out
  // "<U+202E>" look the same.
  for (int i = 0; i < box->count(); ++i)
    if (box->itemData(i, kFileNameRole).toByteArray() == bytes) return i;
  return -1;
}

QString VisibleTextDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString shown = QStyledItemDelegate::displayText(value, locale);
  return QString::fromStdString(VisibleText(shown.toStdString()));
}

}  // namespace tavex
