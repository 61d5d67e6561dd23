#include "shell/ui/help_viewer.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/help_file.h"

// The program's resources live in a static library: register them before use.
static void InitTavexResources() {
  Q_INIT_RESOURCE(tavex);
}

namespace tavex {

namespace {

QPointer<QWidget> g_owner;
QString g_help_file;
QPointer<QWidget> g_viewer;

}  // namespace

void SetHelpFile(QWidget& owner, const std::string& program_folder) {
  g_owner = &owner;
  g_help_file = QString::fromStdString(HelpFilePath(program_folder).string());
  // The page is the program's own: always the one that came with this build.
  InitTavexResources();
  QFile::remove(g_help_file);
  if (QFile::copy(":/help/Tavex.html", g_help_file))
    QFile::setPermissions(
        g_help_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void ShowHelpFile(const std::string& window_title) {
  if (g_help_file.isEmpty()) return;
  QTextBrowser* browser = nullptr;
  if (!g_viewer) {
    g_viewer = new QWidget(g_owner, Qt::Window);
    g_viewer->setAttribute(Qt::WA_DeleteOnClose);
    g_viewer->setWindowTitle("Tavex Help");
    auto* layout = new QVBoxLayout(g_viewer);
    browser = new QTextBrowser(g_viewer);
    browser->setObjectName("helpBrowser");
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    g_viewer->resize(640, 480);
  } else {
    browser = g_viewer->findChild<QTextBrowser*>("helpBrowser");
  }
  QUrl url = QUrl::fromLocalFile(g_help_file);
  const std::string anchor = HelpAnchor(window_title);
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  browser->setSource(url);
  g_viewer->show();
  g_viewer->raise();
}

void CloseHelp() {
  if (g_viewer) g_viewer->close();
}

QWidget* HelpViewer() {
  return g_viewer;
}

}  // namespace tavex
