#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <string>

#include "components/ui/kv_get.h"
#include "components/ui/prog_bar.h"
#include "components/ui/rich_edit.h"
#include "shell/ui/child_context.h"
#include "shell/ui/highlight_boxes.h"

namespace tavex {

// Shows a document in the document viewer: sets ViewerFile to `path` and
// shows the viewer modally over the main window (context.ownerWindow()).
// Returns when the viewer is closed. Every window that shows a document
// (the update outcome, the test log and reports, the published predictions)
// writes its file first and then calls this.
void ShowDocumentViewer(ChildContext& context, const std::string& path);

// The document viewer `frmRichEdit`: shows and edits one rich-text or
// plain-text document, ViewerFile when it loads. File, Edit, View and Format
// menus; a toolbar strip with the view mode, the background picture switch
// and four highlight colours; a status strip; a question before unsaved
// changes are lost. Links in the document open in the desktop's program for
// them on a press of the left button; a link to a program (".exe") is
// downloaded into the program folder under a plain name, over a file of that
// name only after a question (PlanProgramDownload), and never started: one
// at a time, written to disk as it arrives, with a bar and a Cancel button.
class RichEditWindow : public QDialog {
  Q_OBJECT

 public:
  // Loads ViewerFile (Form_Load); show it with exec(), or through ShowDocumentViewer.
  explicit RichEditWindow(ChildContext& context, QWidget* parent = nullptr);

  // Opens a file, asking for one when the name is empty; returns whether it loaded.
  bool OpenDocumentDialog(std::string name);
  // Saves, asking for a name when it is empty: RTF when the name ends "RTF",
  // plain text otherwise. Returns whether it saved.
  bool SaveDocumentAs(std::string name);
  // The format of a file by its first bytes (1 plain text, 2 RTF); ok is
  // false, after a message, when it cannot be read.
  void GetFileFormat(const std::string& name, int& format, bool& ok);
  // Asks whether to save a modified document; false when the user cancels
  // (or a save fails).
  bool QuerySave();

  // Menu and control events. Menus by item index, separators included.
  void mnuFile_Click(int index);
  void mnuEdit_Click(int index);
  void mnuEditTOP_Click();
  void mnuView_Click(int index);
  void mnuFormat_Click(int index);
  void mnuFormatTOP_Click();
  void cboStyle_Click();
  void chkBackground_Click();
  void picHighlight_Click(int index);
  void imgTick_Click();
  void edtMain_SelectionChange(int start, int end, int type);
  void edtMain_LinkClick(int message, int start, int end, const QString& target);
  void edtMain_ProtectedChange(bool* allow);
  void edtMain_OperationProgress(int kind, int64_t done, int64_t total);
  void KvGet1_Progress(const QString& Status, qint16 StatusCode, qint32 BytesRead,
                       qint32 TotalBytes);
  void KvGet1_DocReceived(const QString& Document);
  void KvGet1_Error(const QString& ErrorDescription);
  // Ends the program download: nothing of it is kept.
  void cmdCancelDownload_Click();

  RichEdit* edtMain() const { return edtMain_; }
  QWidget* picToolbar() const { return picToolbar_; }
  QComboBox* cboStyle() const { return cboStyle_; }
  QCheckBox* chkBackground() const { return chkBackground_; }
  HighlightBoxes* highlightBoxes() const { return highlight_; }
  QWidget* picStatus() const { return picStatus_; }
  QLabel* lblStatus() const { return lblStatus_; }
  QLabel* lblLoadStatus() const { return lblLoadStatus_; }
  ProgBar* ProgBar1() const { return ProgBar1_; }
  QPushButton* cmdCancelDownload() const { return cmdCancelDownload_; }
  KvGet* KvGet1() const { return KvGet1_; }
  QAction* mnuFile(int index) const { return mnuFile_[index]; }
  QAction* mnuEdit(int index) const { return mnuEdit_[index]; }
  QAction* mnuView(int index) const { return mnuView_[index]; }
  QAction* mnuFormat(int index) const { return mnuFormat_[index]; }
  QMenuBar* menuBar() const { return menuBar_; }
  QMenu* editMenu() const { return editMenu_; }
  QMenu* formatMenu() const { return formatMenu_; }
  // The remembered file name: where File > Save writes.
  const std::string& FileName() const { return file_name_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes like the close box, asking about unsaved changes.
  void reject() override;

 private:
  void Form_Load();
  void Form_Unload();
  void BuildMenus();
  void BuildStrips();
  void ShowBackground();
  // Shows or hides the download's bar and its Cancel button, in the middle.
  void ShowDownloadBar(bool show);

  ChildContext& context_;
  RichEdit* edtMain_;
  QWidget* picToolbar_;
  QComboBox* cboStyle_;
  QCheckBox* chkBackground_;
  QLabel* lblHighlight_;
  HighlightBoxes* highlight_;
  QWidget* picStatus_;
  QLabel* lblStatus_;
  QLabel* lblLoadStatus_;
  ProgBar* ProgBar1_;
  QPushButton* cmdCancelDownload_;
  KvGet* KvGet1_;
  std::string download_link_;  // the link of the program download running
  QMenuBar* menuBar_;
  QMenu* editMenu_;
  QMenu* formatMenu_;
  std::array<QAction*, 8> mnuFile_{};
  std::array<QAction*, 9> mnuEdit_{};
  std::array<QAction*, 4> mnuView_{};
  std::array<QAction*, 4> mnuFormat_{};
  std::string file_name_;
  bool logging_out_ = false;  // the desktop session ends: no question
  bool unloaded_ = false;
};

}  // namespace tavex
