// The stats download window's controls and their layout.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/ui/download_window.h"
#include "shell/ui/wrapping_label.h"

namespace tavex {

namespace {

// The password of an anonymous log-on: by custom, a mail address.
constexpr char kGuestPassword[] = "guest@tavex.example";

// The lines the status keeps, enough for the longest status line.
constexpr int kStatusLines = 3;

constexpr char kInstruction[] =
    "To import a file from the internet click 'Connect'. After the list is received, select the "
    "file and click 'Get/Import'. If you already downloaded, just click 'Get / Import'\"";

}  // namespace

void DownloadWindow::BuildControls() {
  const auto label = [this](const char* text, const char* name) {
    auto* caption = new QLabel(text, this);
    caption->setObjectName(name);
    return caption;
  };
  const auto box = [this](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    return edit;
  };
  const auto button = [this](const char* text, const char* name) {
    auto* push = new QPushButton(text, this);
    push->setObjectName(name);
    push->setAutoDefault(false);
    return push;
  };

  lblServer_ = label("Server:", "lblServer");
  cmbServer_ = new QComboBox(this);
  cmbServer_->setObjectName("cmbServer");
  cmbServer_->setEditable(true);
  txtLogonName_ = box("txtLogonName");
  txtLogonName_->setText("anonymous");
  txtLogonPassword_ = box("txtLogonPassword");
  txtLogonPassword_->setEchoMode(QLineEdit::Password);
  txtLogonPassword_->setText(kGuestPassword);
  txtDirectory_ = box("txtDirectory");
  txtDirectory_->setText("/pub/stats");
  cmdConnect_ = button("Connect", "cmdConnect");
  CmdDisconnect_ = button("Disconnect", "CmdDisconnect");
  lblFileList_ = label("File List:", "lblFileList");
  List1_ = new QListWidget(this);
  List1_->setObjectName("List1");
  txtServerFile_ = box("txtServerFile");
  txtLocalFile_ = box("txtLocalFile");
  cmdGetFile_ = button("Get / Import File", "cmdGetFile");
  // A long status (an error naming a long file) wraps within the window, on
  // lines kept for it: the boxes above stay where they are.
  lblStatus_ = new WrappingLabel("Idle...", kStatusLines, this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblImport_ = label(kInstruction, "lblImport");
  lblImport_->setWordWrap(true);

  // The log-on on the left, the files on the right, the status line under both.
  auto* logOn = new QGridLayout;
  logOn->addWidget(lblServer_, 0, 0);
  logOn->addWidget(cmbServer_, 0, 1);
  logOn->addWidget(label("Log-on Name:", "lblLogonName"), 1, 0);
  logOn->addWidget(txtLogonName_, 1, 1);
  logOn->addWidget(label("Password:", "lblLogonPassword"), 2, 0);
  logOn->addWidget(txtLogonPassword_, 2, 1);
  logOn->addWidget(label("Directory:", "lblDirectory"), 3, 0);
  logOn->addWidget(txtDirectory_, 3, 1);
  auto* connection = new QHBoxLayout;
  connection->addWidget(cmdConnect_);
  connection->addWidget(CmdDisconnect_);
  logOn->addLayout(connection, 4, 0, 1, 2);
  logOn->addWidget(lblImport_, 5, 0, 1, 2);
  logOn->setRowStretch(6, 1);

  auto* files = new QGridLayout;
  files->addWidget(lblFileList_, 0, 0, 1, 2);
  files->addWidget(List1_, 1, 0, 1, 2);
  files->addWidget(label("Server File:", "lblServerFile"), 2, 0);
  files->addWidget(txtServerFile_, 2, 1);
  files->addWidget(label("Local File:", "lblLocalFile"), 3, 0);
  files->addWidget(txtLocalFile_, 3, 1);
  files->addWidget(cmdGetFile_, 4, 0, 1, 2);
  files->setRowStretch(1, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(logOn, 1);
  columns->addSpacing(12);
  columns->addLayout(files, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(columns, 1);
  window->addWidget(lblStatus_);
  resize(680, 400);

  connect(cmdConnect_, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
  connect(CmdDisconnect_, &QPushButton::clicked, this, [this] { CmdDisconnect_Click(); });
  connect(cmdGetFile_, &QPushButton::clicked, this, [this] { cmdGetFile_Click(); });
  // A row chosen by the mouse or the keys, or clicked again.
  connect(List1_, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
  connect(List1_, &QListWidget::itemClicked, this, [this] { List1_Click(); });
}

}  // namespace tavex
