#include "platform/ui/message_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace tavex {

namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(const std::string& title) {
  return title.empty() ? QStringLiteral("Tavex") : QString::fromStdString(title);
}

}  // namespace

void MessageHost::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) {
  QMessageBox box(IconOf(icon), TitleOf(title), QString::fromStdString(text), QMessageBox::Ok,
                  owner_);
  box.exec();
}

bool MessageHost::AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) {
  QMessageBox box(IconOf(icon), TitleOf(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, owner_);
  return box.exec() == QMessageBox::Yes;
}

bool MessageHost::AskOkCancel(const std::string& text, const std::string& title, MsgIcon icon) {
  QMessageBox box(IconOf(icon), TitleOf(title), QString::fromStdString(text),
                  QMessageBox::Ok | QMessageBox::Cancel, owner_);
  return box.exec() == QMessageBox::Ok;
}

std::string MessageHost::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(owner_, TitleOf(title), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(default_text), &ok);
  return ok ? text.toStdString() : std::string();
}

MsgAnswer MessageHost::AskYesNoCancel(const std::string& text, const std::string& title,
                                      MsgIcon icon) {
  QMessageBox box(IconOf(icon), TitleOf(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    default:
      return MsgAnswer::Cancel;  // the Cancel button, Escape or the close box
  }
}

void MessageHost::PumpEvents() {
  QApplication::processEvents();
}

OwnedBoxes::OwnedBoxes(Host& host, QWidget* owner) : host_(dynamic_cast<MessageHost*>(&host)) {
  if (!host_) return;
  previous_ = host_->owner();
  host_->set_owner(owner);
}

OwnedBoxes::~OwnedBoxes() {
  if (host_) host_->set_owner(previous_);
}

}  // namespace tavex
