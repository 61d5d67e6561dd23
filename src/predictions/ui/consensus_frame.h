#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavex {

// A file list of the formula files ("*.fla") of one folder, from which the
// selected files can be dragged onto the other list and onto which that
// list's files can be dropped. A drag carries the list's name and the names
// of its selected files. An item shows its name by ShownFileName and stands
// for the file of its own name.
class FormulaFileList : public QListWidget {
  Q_OBJECT

 public:
  FormulaFileList(const QString& name, QWidget* parent);

  // Shows the formula files of a folder, in the order the folder's list has them.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // Reads the folder again.
  void Refresh();
  // The files listed, in list order: their own names.
  std::vector<std::string> Entries() const;

  // What a drag from this list carries: its name and the names of `items`.
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;

 signals:
  // Files dropped onto this list from the list named `source`.
  void Dropped(const QString& source, const std::vector<std::string>& names);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Whether a drag comes from the other list.
  bool FromOtherList(const QMimeData* data) const;

  std::filesystem::path folder_;
};

// The consensus set-up: the frame "FileBox" with the consensus folder's list
// `File1`, the program folder's list `File2` and "Close".
class ConsensusFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit ConsensusFrame(QWidget* parent);

  FormulaFileList* File1() const { return File1_; }
  FormulaFileList* File2() const { return File2_; }
  QPushButton* CmdClose() const { return CmdClose_; }
  // Points File1 at a consensus folder and names it above the list.
  void SetConsensusFolder(const std::filesystem::path& folder);

 private:
  FormulaFileList* File1_;
  FormulaFileList* File2_;
  QPushButton* CmdClose_;
  QLabel* lblFile1_;
  QLabel* lblFile2_;
};

}  // namespace tavex
