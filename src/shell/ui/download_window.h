#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <deque>
#include <optional>
#include <string>

#include "season/stat_import.h"
#include "shell/stats_download.h"
#include "shell/ui/child_context.h"

namespace tavex {

class FtpClient;

// The stats download window `frmDownload`: logs on to a stats server by FTP,
// lists the weekly stat files of its stats folder, fetches the chosen one into
// the program folder and imports it into its season; without a server file it
// imports a stat file chosen on disk. Shown modally over the main window by
// the toolbar's "Import Stats".
//
// The two servers are settings ("Settings" "StatsServer1", "StatsServer2" and
// the address contacted for the second, "StatsServer2Address"); empty ones
// keep placeholders. Nothing typed into the window is stored.
class DownloadWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DownloadWindow(ChildContext& context, QWidget* parent = nullptr);
  ~DownloadWindow() override;

  // Control events.
  void cmdConnect_Click();
  void CmdDisconnect_Click();
  void cmdGetFile_Click();
  void List1_Click();

  // Presses Connect from code.
  void PressConnect() { cmdConnect_Click(); }

  QComboBox* cmbServer() const { return cmbServer_; }
  QLineEdit* txtLogonName() const { return txtLogonName_; }
  QLineEdit* txtLogonPassword() const { return txtLogonPassword_; }
  QLineEdit* txtDirectory() const { return txtDirectory_; }
  QPushButton* cmdConnect() const { return cmdConnect_; }
  QPushButton* CmdDisconnect() const { return CmdDisconnect_; }
  QListWidget* List1() const { return List1_; }
  QLineEdit* txtServerFile() const { return txtServerFile_; }
  QLineEdit* txtLocalFile() const { return txtLocalFile_; }
  QPushButton* cmdGetFile() const { return cmdGetFile_; }
  QLabel* lblStatus() const { return lblStatus_; }
  QLabel* lblImport() const { return lblImport_; }
  FtpClient* Ftp1() const { return Ftp1_; }

 signals:
  // The status line has been given a text (each time, even the same text).
  void StatusShown(const QString& text);

 public slots:
  // Closing (the close box, Escape): while Connect waits for the server it
  // cancels the attempt and the window closes as soon as Connect has ended;
  // otherwise the window's unload runs first.
  void done(int result) override;

 private:
  void Form_Load();
  void Form_Unload();
  void Ftp1_Connected();
  void FTP1_DirItem(const QString& Item);
  void Ftp1_Disconnected();
  void Ftp1_Done(qint32 LastMethod, qint32 ErrorCode, const QString& ErrorString);
  void FTP1_Progress(qint32 Bytes);

  void BuildControls();
  void SetStatus(const QString& text);
  void SetButtons(bool connect, bool disconnect);
  // Connect's failure: the status and, for a failure that ends the
  // conversation, a message. Returns whether the steps after Connect go on.
  bool ConnectFailed(int number, const std::string& description);
  // Imports a stat file through the importer, then refreshes the active child
  // window once more, forced, under the main window's caption. An edit a
  // window has not saved yet is saved or dropped first, asking the user.
  ImportOutcome ImportStatFile(const std::string& file, ImportCounts* counts);

  ChildContext& context_;
  StatsServerTable servers_;
  FtpClient* Ftp1_ = nullptr;
  // The local files of the gets not finished yet, oldest first; while there
  // is one, the Disconnect button is Cancel.
  std::deque<std::string> pending_gets_;
  bool connecting_ = false;
  std::optional<int> close_after_connect_;  // done() asked while connecting
  bool importing_ = false;
  bool unloaded_ = false;

  QLabel* lblServer_;
  QComboBox* cmbServer_;
  QLineEdit* txtLogonName_;
  QLineEdit* txtLogonPassword_;
  QLineEdit* txtDirectory_;
  QPushButton* cmdConnect_;
  QPushButton* CmdDisconnect_;
  QLabel* lblFileList_;
  QListWidget* List1_;
  QLineEdit* txtServerFile_;
  QLineEdit* txtLocalFile_;
  QPushButton* cmdGetFile_;
  QLabel* lblStatus_;
  QLabel* lblImport_;
};

}  // namespace tavex
