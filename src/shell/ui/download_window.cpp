#include "shell/ui/download_window.h"

#include <QScreen>
#include <QTimer>

#include "components/common_dialog.h"
#include "components/text_contrast.h"
#include "platform/ftp_protocol.h"
#include "platform/run_time_error.h"
#include "platform/ui/ftp_client.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "shell/ui/wrapping_label.h"

namespace tavex {

namespace {

// The most characters of a status its tip shows.
constexpr qsizetype kTipChars = 2000;

// The two servers; empty keeps the placeholder of each.
const Setting<std::string> kStatsServer1{"Settings", "StatsServer1", ""};
const Setting<std::string> kStatsServer2{"Settings", "StatsServer2", ""};
const Setting<std::string> kStatsServer2Address{"Settings", "StatsServer2Address", ""};

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

std::string Trimmed(const QLineEdit* box) {
  return box->text().trimmed().toStdString();
}

// "No answer from x" as the middle of a sentence: "no answer from x".
std::string LowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

DownloadWindow::DownloadWindow(ChildContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("frmDownload");
  setWindowTitle(kStatsDownloadCaption);
  BuildControls();
  Form_Load();
}

DownloadWindow::~DownloadWindow() {
  Form_Unload();
}

void DownloadWindow::Form_Load() {
  // 1. The FTP client.
  Ftp1_ = new FtpClient(this);
  connect(Ftp1_, &FtpClient::Connected, this, &DownloadWindow::Ftp1_Connected);
  connect(Ftp1_, &FtpClient::DirItem, this, &DownloadWindow::FTP1_DirItem);
  connect(Ftp1_, &FtpClient::Disconnected, this, &DownloadWindow::Ftp1_Disconnected);
  connect(Ftp1_, &FtpClient::Done, this, &DownloadWindow::Ftp1_Done);
  connect(Ftp1_, &FtpClient::Progress, this, &DownloadWindow::FTP1_Progress);
  // 2. The two servers.
  servers_ = StatsServers(kStatsServer1.get(), kStatsServer2.get(), kStatsServer2Address.get());
  for (const StatsServer& server : servers_)
    cmbServer_->addItem(Text(server.list_text));
  cmbServer_->setCurrentIndex(0);
  SetButtons(true, false);
  // A stat file is a few KB: a much larger one is refused as it arrives.
  Ftp1_->SetMaxFileSize(kMaxStatFileBytes);
  // 3. The theme's second colour, with captions that stay readable on it.
  if (const uint32_t color = context_.state().theme.ThemeColor2; color != 0) {
    const QColor background = ToQColor(color);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, background);
    colors.setColor(QPalette::WindowText, ToQColor(ReadableTextColour(0x000000, color)));
    setPalette(colors);
    setAutoFillBackground(true);
  }
}

void DownloadWindow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // No disconnect is sent: the connection closes with the client.
  delete Ftp1_;
  Ftp1_ = nullptr;
  SetStatus("Disconnecting...");
}

void DownloadWindow::done(int result) {
  if (connecting_) {
    // The attempt ends at once; cmdConnect_Click closes the window then.
    close_after_connect_ = result;
    if (Ftp1_) Ftp1_->Cancel();
    return;
  }
  Form_Unload();
  QDialog::done(result);
}

void DownloadWindow::SetStatus(const QString& text) {
  // A few lines at most, the cause first; more of the text is the status's
  // tip, wrapped inside the screen.
  const QString shown = Text(StatusLine(text.toStdString()));
  lblStatus_->setText(shown);
  const QString tip = text.size() > kTipChars ? text.left(kTipChars) + QChar(0x2026) : text;
  lblStatus_->setToolTip(shown == text ? QString() : TipWithin(tip, screen()->availableGeometry()));
  emit StatusShown(shown);
}

void DownloadWindow::SetButtons(bool connect, bool disconnect) {
  cmdConnect_->setEnabled(connect);
  CmdDisconnect_->setEnabled(disconnect);
}

void DownloadWindow::cmdConnect_Click() {
  if (!Ftp1_ || connecting_) return;
  // 1. Every box filled.
  if (!BoxFilled(cmbServer_->currentText().toStdString()) ||
      !BoxFilled(txtLogonName_->text().toStdString()) ||
      !BoxFilled(txtLogonPassword_->text().toStdString())) {
    context_.host().ShowMessage(kFillAllBoxes, "", MsgIcon::None);
    return;
  }
  // 2. The server, and its stats folder.
  const StatsServer& server = ChooseStatsServer(servers_, cmbServer_->currentText().toStdString());
  txtDirectory_->setText(Text(server.directory));
  // 3. The log-on.
  Ftp1_->SetHost(Text(server.host));
  Ftp1_->SetUserName(Text(Trimmed(txtLogonName_)));
  Ftp1_->SetPassword(Text(Trimmed(txtLogonPassword_)));
  // 4, 5. Connect, waiting for the server; the window stays open meanwhile,
  //       and Cancel (the Disconnect button), Escape or the close box end it.
  SetButtons(false, true);
  CmdDisconnect_->setText("Cancel");
  SetStatus("Connecting...");
  connecting_ = true;
  bool go_on = true;
  try {
    Ftp1_->Connect();
    connecting_ = false;
    SetStatus("Connected.");
  } catch (const RunTimeError& error) {
    connecting_ = false;
    go_on = ConnectFailed(error.number(), error.description());
  }
  CmdDisconnect_->setText("Disconnect");
  if (close_after_connect_) {
    const int result = *close_after_connect_;
    close_after_connect_.reset();
    done(result);
    return;
  }
  if (!go_on) return;
  // 6 - 8. The stats folder.
  Ftp1_->SetRemoteDirectory(Text(Trimmed(txtDirectory_)));
  SetButtons(false, false);
  SetStatus("Changing Directory...");
  Ftp1_->ChangeDirectory();
  // 9, 10. Its names; the events finish the conversation.
  List1_->clear();
  SetButtons(false, false);
  SetStatus("Retrieving Filenames...");
  Ftp1_->List();
}

bool DownloadWindow::ConnectFailed(int number, const std::string& description) {
  const std::string status = ErrorStatus(number, description);
  Host& host = context_.host();
  switch (number) {
    case kErrNotConnected:
      SetButtons(true, false);
      SetStatus(Text(status));
      host.ShowMessage(kCouldNotResolveHost, status, MsgIcon::Information);
      return false;
    case FtpClient::kErrCancelled:
      SetButtons(true, false);
      SetStatus("Connecting was cancelled.");
      return false;
    case FtpClient::kErrNoAnswer:
      SetButtons(true, false);
      SetStatus(Text(status));
      host.ShowMessage("There was " + LowerFirst(description) +
                           ". The server took the connection but did not answer; please try "
                           "again later.",
                       status, MsgIcon::Information);
      return false;
    case FtpClient::kErrServerReply:
      SetButtons(true, false);
      SetStatus(Text(status));
      host.ShowMessage(description, status, MsgIcon::Exclamation);
      return false;
    case FtpClient::kErrLogOnRefused:
      SetButtons(true, false);
      SetStatus(Text(status));
      host.ShowMessage("The server refused the log-on:\r\n" + description +
                           "\r\nPlease check the log-on name and the password.",
                       status, MsgIcon::Exclamation);
      return false;
    default:
      // Any other error: the steps go on, and their statuses follow.
      SetButtons(false, true);
      SetStatus(Text(status));
      return true;
  }
}

void DownloadWindow::CmdDisconnect_Click() {
  // During a connect or a transfer the button is Cancel.
  if (connecting_ || !pending_gets_.empty()) {
    if (Ftp1_) Ftp1_->Cancel();
    return;
  }
  SetStatus("Disconnecting...");
  if (Ftp1_) Ftp1_->Disconnect();
}

void DownloadWindow::List1_Click() {
  const QListWidgetItem* row = List1_->currentItem();
  if (!row) return;
  const auto chosen =
      ChooseListedFile(context_.state().session.ProgramFolder, row->text().toStdString());
  if (!chosen) return;  // "No Files Found"
  txtServerFile_->setText(Text(chosen->server_file));
  txtLocalFile_->setText(Text(chosen->local_file));
  SetStatus("File selected");
}

void DownloadWindow::cmdGetFile_Click() {
  const GetImportPlan plan =
      PlanGetImport(context_.state().session.ProgramFolder, txtServerFile_->text().toStdString(),
                    txtLocalFile_->text().toStdString());
  switch (plan.step) {
    case GetImportStep::Fetch:
      // 1. Fetch; the import follows when the get is done. A stat file of
      //    that name is replaced only when the user agrees.
      if (!Ftp1_) return;
      if (!plan.replace_question.empty() &&
          !context_.host().AskYesNo(plan.replace_question, "", MsgIcon::Question)) {
        SetStatus("Nothing was fetched; the file in the program folder stays as it was.");
        return;
      }
      Ftp1_->SetRemoteFile(Text(plan.remote));
      Ftp1_->SetLocalFile(Text(plan.local));
      // Cancel ends the transfer, as it ends a connect.
      SetButtons(false, true);
      CmdDisconnect_->setText("Cancel");
      SetStatus("Retrieving File. Bytes Received = 0");
      pending_gets_.push_back(plan.local);
      Ftp1_->Get();
      return;
    case GetImportStep::Refuse:
      SetStatus(Text(plan.error));
      context_.host().ShowMessage(plan.error, "", MsgIcon::Exclamation);
      return;
    case GetImportStep::CloseWindow:
      // 2. A path in the local box and no server file.
      close();
      return;
    case GetImportStep::ImportFromDisk: {
      // 3. A stat file chosen on disk.
      cCommonDialog dialog;
      dialog.SetDialogTitle(kImportDialogTitle);
      dialog.SetFilter(kStatFileFilter);
      dialog.SetFilename(kStatFilePattern);
      dialog.SetFlags(kOfnFileMustExist);
      dialog.SetHwnd(this);
      try {
        dialog.ShowOpen();
      } catch (const RunTimeError& error) {
        SetButtons(false, true);
        SetStatus(Text(ErrorStatus(error.number(), error.description())));
        return;
      }
      if (!dialog.Filename().empty()) {
        ImportCounts counts;
        const ImportOutcome outcome = ImportStatFile(dialog.Filename(), &counts);
        SetStatus(Text(ImportStatus(outcome, counts.games_changed)));
      }
      return;
    }
  }
}

void DownloadWindow::Ftp1_Connected() {
  SetButtons(false, true);
  SetStatus("Connected!");
}

void DownloadWindow::FTP1_DirItem(const QString& Item) {
  if (const auto name = ListedStatFile(Item.toStdString())) List1_->addItem(Text(*name));
}

void DownloadWindow::Ftp1_Disconnected() {
  SetButtons(true, false);
  SetStatus("Disconnected.");
}

void DownloadWindow::Ftp1_Done(qint32 LastMethod, qint32 ErrorCode, const QString& ErrorString) {
  // An operation that ends while an import waits for an answer waits for that import.
  if (importing_) {
    QTimer::singleShot(50, this, [=, this] { Ftp1_Done(LastMethod, ErrorCode, ErrorString); });
    return;
  }
  std::string local;
  if (LastMethod == kFtpGet && !pending_gets_.empty()) {
    local = pending_gets_.front();
    pending_gets_.pop_front();
    if (pending_gets_.empty()) CmdDisconnect_->setText("Disconnect");
  }
  const FtpDoneAction action =
      OnFtpDone(LastMethod, ErrorCode, ErrorString.toStdString(),
                Ftp1_ ? Ftp1_->RemoteDirectory().toStdString() : "", local);
  SetButtons(action.connect_enabled, action.disconnect_enabled);
  if (action.clear_list) List1_->clear();
  if (action.status) SetStatus(Text(*action.status));
  if (action.list_received && List1_->count() == 0) List1_->addItem(kNoFilesFound);
  if (action.import) {
    ImportCounts counts;
    const ImportOutcome outcome = ImportStatFile(local, &counts);
    SetStatus(Text(ImportStatus(outcome, counts.games_changed)));
    context_.host().PumpEvents();
  }
}

void DownloadWindow::FTP1_Progress(qint32 Bytes) {
  SetStatus(QString("Retrieving File. Bytes Received = %1").arg(Bytes));
}

ImportOutcome DownloadWindow::ImportStatFile(const std::string& file, ImportCounts* counts) {
  // An edit a window holds and has not saved yet is saved or dropped first,
  // so that it cannot undo the import afterwards.
  if (!context_.SettlePendingEdits("the import")) return ImportOutcome::Stopped;
  importing_ = true;
  const ImportOutcome outcome = Import(
      context_.state().session, file, context_.host(),
      [this](bool force) { context_.RefreshActiveChild(force); }, counts);
  if (QWidget* main = context_.ownerWindow()) setWindowTitle(main->windowTitle());
  context_.host().PumpEvents();
  context_.RefreshActiveChild(true);
  setWindowTitle(kStatsDownloadCaption);
  importing_ = false;
  return outcome;
}

}  // namespace tavex
