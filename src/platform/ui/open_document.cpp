/*
 * Parses a command into a document, refuses or opens it, and reports either failure through the
 * host. The refusal check runs before the opener, so a replacement set by SetDocumentOpener also
 * gets only documents that passed it. That opener is one process-wide value, and while it is empty
 * the desktop does the opening.
 */
#include "platform/ui/open_document.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tavex {

namespace {

// An address ("http:", "mailto:") or a file goes to the desktop's program for
// it; programs never get here.
bool OpenWithDesktop(const DocumentCommand& document, int) {
  const QString target = QString::fromStdString(document.file);
  const QUrl address(target);
  // A one-letter scheme is taken for a drive: "C:/a.txt" parses with scheme "c", size 1, and goes
  // on as a file.
  if (address.isValid() && address.scheme().size() > 1) return QDesktopServices::openUrl(address);
  return QDesktopServices::openUrl(
      QUrl::fromLocalFile(QString::fromStdString(DocumentPath(document).string())));
}

DocumentOpener& Opener() {
  static DocumentOpener opener;
  return opener;
}

}  // namespace

void SetDocumentOpener(DocumentOpener opener) {
  Opener() = std::move(opener);
}

bool OpenDocument(std::string command, int show, Host& host, const std::string& folder) {
  const DocumentCommand document =
      ParseDocumentCommand(command, folder, QDir::currentPath().toStdString());
  if (const std::string refusal = DocumentRefusal(document); !refusal.empty()) {
    host.ShowMessage(refusal, "", MsgIcon::Exclamation);
    return false;
  }
  const bool opened = Opener() ? Opener()(document, show) : OpenWithDesktop(document, show);
  if (!opened) host.ShowMessage(OpenDocumentFailureText(command, document), "", MsgIcon::None);
  return opened;
}

}  // namespace tavex
