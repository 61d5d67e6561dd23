#include "platform/ui/message_host.h"

#include <QApplication>
#include <QGridLayout>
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

// The width a dialog needs for its whole title in the title bar: the title
// in the bold font window managers give it, beside the bar's icon and its
// buttons (room for ten lines' height).
int TitleBarWidth(const QWidget& dialog) {
  QFont bold = dialog.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(dialog.windowTitle()) + 10 * metrics.height();
}

// Shows a message box, at least as wide as its title needs; returns the button chosen.
int Run(QMessageBox::Icon icon, const std::string& title, const std::string& text,
        QMessageBox::StandardButtons buttons, QWidget* owner) {
  QMessageBox box(icon, TitleOf(title), QString::fromStdString(text), buttons, owner);
  // The box sizes itself to its layout: a spacer across it holds it wide.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  return box.exec();
}

}  // namespace

void MessageHost::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) {
  Run(IconOf(icon), title, text, QMessageBox::Ok, owner_);
}

bool MessageHost::AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) {
  return Run(IconOf(icon), title, text, QMessageBox::Yes | QMessageBox::No, owner_) ==
         QMessageBox::Yes;
}

bool MessageHost::AskOkCancel(const std::string& text, const std::string& title, MsgIcon icon) {
  return Run(IconOf(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, owner_) ==
         QMessageBox::Ok;
}

std::string MessageHost::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) {
  QInputDialog dialog(owner_);
  dialog.setWindowTitle(TitleOf(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(default_text));
  dialog.setMinimumWidth(TitleBarWidth(dialog));
  return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : std::string();
}

MsgAnswer MessageHost::AskYesNoCancel(const std::string& text, const std::string& title,
                                      MsgIcon icon) {
  switch (Run(IconOf(icon), title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
              owner_)) {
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
