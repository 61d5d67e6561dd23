/*
 * Lets the user drag formula files between the consensus folder's list and the program folder's
 * list. A drag packs the source list's name and the selected file names into a private format, and
 * the target unpacks them and emits Dropped. The lists change no files themselves: whoever handles
 * the signal copies or deletes, then calls Refresh so the lists match the disk. The object name
 * given to each list is its identity in this exchange.
 */
#include "predictions/ui/consensus_frame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QMimeData>

#include "platform/ui/file_name_items.h"
#include "predictions/report_common.h"

namespace tavex {

namespace {

constexpr char kFormulaFilesMime[] = "application/x-tavex-formula-files";

// A drag's source list and file names: the list's name, then the names'
// own bytes, each ended by a NUL, which no file name holds.
std::vector<std::string> DragFields(const QMimeData* data) {
  // Drags from elsewhere lack this format and give no fields, which the callers take as a refusal.
  if (!data || !data->hasFormat(kFormulaFilesMime)) return {};
  const QByteArray bytes = data->data(kFormulaFilesMime);
  std::vector<std::string> fields;
  qsizetype start = 0;
  // Each NUL closes a field, so "File1", NUL, "a.fla", NUL gives two fields. Bytes after the last
  // NUL are dropped.
  for (qsizetype end; (end = bytes.indexOf('\0', start)) >= 0; start = end + 1)
    fields.emplace_back(bytes.constData() + start, static_cast<size_t>(end - start));
  return fields;
}

}  // namespace

FormulaFileList::FormulaFileList(const QString& name, QWidget* parent) : QListWidget(parent) {
  // FromOtherList compares this name with the one in the drag, so two lists sharing a name would
  // refuse each other's files.
  setObjectName(name);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // After a move, Qt removes the dragged items from the source view; a copy leaves them.
  setDefaultDropAction(Qt::CopyAction);
}

void FormulaFileList::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  Refresh();
}

void FormulaFileList::Refresh() {
  clear();
  for (const std::string& name : ListFormulaFiles(folder_))
    addItem(NewFileNameItem(name));
}

std::vector<std::string> FormulaFileList::Entries() const {
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i)
    names.push_back(FileNameOf(item(i)));
  return names;
}

QStringList FormulaFileList::mimeTypes() const {
  return {kFormulaFilesMime};
}

QMimeData* FormulaFileList::mimeData(const QList<QListWidgetItem*>& items) const {
  // The source name must come first: DragFields keeps the order, and dropEvent takes field 0 as
  // the source and the rest as files.
  QByteArray fields = objectName().toUtf8();
  fields.append('\0');
  // In list order, whatever order the items were selected in.
  for (int i = 0; i < count(); ++i) {
    if (!items.contains(item(i))) continue;
    const std::string name = FileNameOf(item(i));
    fields.append(name.data(), static_cast<qsizetype>(name.size()));
    fields.append('\0');
  }
  // The caller takes ownership of the returned object.
  auto* data = new QMimeData;
  data->setData(kFormulaFilesMime, fields);
  return data;
}

bool FormulaFileList::FromOtherList(const QMimeData* data) const {
  const std::vector<std::string> fields = DragFields(data);
  return !fields.empty() && fields.front() != objectName().toStdString();
}

void FormulaFileList::dragEnterEvent(QDragEnterEvent* event) {
  // Entering needs the same answer as moving, since Qt sends no further drag events to a widget
  // that ignores the entry.
  dragMoveEvent(event);
}

void FormulaFileList::dragMoveEvent(QDragMoveEvent* event) {
  // Only the other list's files, copied: the source list keeps its items.
  if (!FromOtherList(event->mimeData())) {
    event->ignore();
    return;
  }
  // The action is set explicitly because the source may propose another one, and accept() alone
  // would keep that.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FormulaFileList::dropEvent(QDropEvent* event) {
  // The source list keeps its items: the drop copies or deletes files, and
  // the lists are read from their folders again.
  const std::vector<std::string> fields = DragFields(event->mimeData());
  if (fields.empty()) {
    event->ignore();
    return;
  }
  // The base class's dropEvent is not called, as it would try to insert items of its own into the
  // list.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  std::vector<std::string> names;
  for (size_t i = 1; i < fields.size(); ++i)
    if (!fields[i].empty()) names.push_back(fields[i]);
  emit Dropped(QString::fromStdString(fields.front()), names);
}

// Every child has this frame as parent, so Qt deletes them with it and the member pointers need no
// cleanup. The consensus list's label stays empty until SetConsensusFolder is called.
ConsensusFrame::ConsensusFrame(QWidget* parent) : QGroupBox("FileBox", parent) {
  setObjectName("fraFileBox");
  File1_ = new FormulaFileList("File1", this);
  File2_ = new FormulaFileList("File2", this);
  CmdClose_ = new QPushButton("Close", this);
  CmdClose_->setObjectName("CmdClose");
  lblFile1_ = new QLabel(this);
  lblFile2_ = new QLabel("Program folder", this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(lblFile1_, 0, 0);
  layout->addWidget(lblFile2_, 0, 1);
  layout->addWidget(File1_, 1, 0);
  layout->addWidget(File2_, 1, 1);
  layout->addWidget(CmdClose_, 2, 1, Qt::AlignRight);
  setAutoFillBackground(true);
}

void ConsensusFrame::SetConsensusFolder(const std::filesystem::path& folder) {
  lblFile1_->setText(ShownFileName(folder.filename().string()));
  File1_->SetFolder(folder);
}

}  // namespace tavex
