#include "predictions/ui/consensus_frame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QMimeData>

#include "predictions/report_common.h"

namespace tavex {

namespace {

constexpr char kFormulaFilesMime[] = "application/x-tavex-formula-files";

// A drag's source list and file names: the list's name, then one name a line.
QStringList DragLines(const QMimeData* data) {
  if (!data || !data->hasFormat(kFormulaFilesMime)) return {};
  return QString::fromUtf8(data->data(kFormulaFilesMime)).split('\n');
}

}  // namespace

FormulaFileList::FormulaFileList(const QString& name, QWidget* parent) : QListWidget(parent) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
}

void FormulaFileList::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  Refresh();
}

void FormulaFileList::Refresh() {
  clear();
  for (const std::string& name : ListFormulaFiles(folder_))
    addItem(QString::fromStdString(name));
}

std::vector<std::string> FormulaFileList::Entries() const {
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i)
    names.push_back(item(i)->text().toStdString());
  return names;
}

QStringList FormulaFileList::mimeTypes() const {
  return {kFormulaFilesMime};
}

QMimeData* FormulaFileList::mimeData(const QList<QListWidgetItem*>& items) const {
  QStringList lines{objectName()};
  // In list order, whatever order the items were selected in.
  for (int i = 0; i < count(); ++i)
    if (items.contains(item(i))) lines << item(i)->text();
  auto* data = new QMimeData;
  data->setData(kFormulaFilesMime, lines.join('\n').toUtf8());
  return data;
}

bool FormulaFileList::FromOtherList(const QMimeData* data) const {
  const QStringList lines = DragLines(data);
  return !lines.isEmpty() && lines.front() != objectName();
}

void FormulaFileList::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void FormulaFileList::dragMoveEvent(QDragMoveEvent* event) {
  // Only the other list's files, copied: the source list keeps its items.
  if (!FromOtherList(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void FormulaFileList::dropEvent(QDropEvent* event) {
  // The source list keeps its items: the drop copies or deletes files, and
  // the lists are read from their folders again.
  QStringList lines = DragLines(event->mimeData());
  if (lines.isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  const QString source = lines.takeFirst();
  std::vector<std::string> names;
  for (const QString& line : lines)
    if (!line.isEmpty()) names.push_back(line.toStdString());
  emit Dropped(source, names);
}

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
  lblFile1_->setText(QString::fromStdString(folder.filename().string()));
  File1_->SetFolder(folder);
}

}  // namespace tavex
