/*
 * Shows the program's HTML help in one reusable viewer window, either directly or through the help
 * commands of a dialog. SetHelpFile comes first: it sets the owner and the page path, installs the
 * engine and writes the page to disk. Both routes then turn a title, key or context into an anchor
 * and end in ShowHelpAt. The owner, path, viewer and wanted position are shared by all of them.
 */
#include "shell/ui/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <optional>

#include "components/help_engine.h"
#include "shell/help_file.h"

// The program's resources live in a static library: register them before use.
static void InitTavexResources() {
  // The macro must be used outside any namespace, which is why this function stands before tavex
  // opens.
  Q_INIT_RESOURCE(tavex);
}

namespace tavex {

namespace {

QPointer<QWidget> g_owner;
QString g_help_file;
// Becomes null by itself when the window is deleted, so a closed viewer is never reached through
// it.
QPointer<QWidget> g_viewer;
std::optional<HelpWindowInfo> g_place;  // where the help window goes

// Puts the viewer where a help position asked: 1024ths of the work area.
void Place(QWidget& viewer, const HelpWindowInfo& place) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const auto scaled = [](int value, int size) {
    // The 64-bit product cannot overflow; for example, 512 on a width of 1920 gives 960.
    return static_cast<int>(1LL * value * size / 1024);
  };
  // Without a positive width and height the geometry stays as it is, but wMax below still applies.
  if (place.dx > 0 && place.dy > 0) {
    viewer.setGeometry(area.left() + scaled(place.x, area.width()),
                       area.top() + scaled(place.y, area.height()), scaled(place.dx, area.width()),
                       scaled(place.dy, area.height()));
  }
  if (place.wMax == 3) viewer.setWindowState(Qt::WindowMaximized);
  if (place.wMax == 2) viewer.setWindowState(Qt::WindowMinimized);
}

// Shows a help page at an anchor (the start when empty).
void ShowHelpAt(const QString& file, const std::string& anchor) {
  QTextBrowser* browser = nullptr;
  // Closing deletes the viewer, so the next request builds a new one; an open viewer only changes
  // its page.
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
    // A position asked for before the viewer existed, or for an earlier one, takes effect here.
    if (g_place) Place(*g_viewer, *g_place);
  } else {
    browser = g_viewer->findChild<QTextBrowser*>("helpBrowser");
  }
  QUrl url = QUrl::fromLocalFile(file);
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  browser->setSource(url);
  g_viewer->show();
  g_viewer->raise();
}

// The help commands of a dialog object on the help viewer.
class HelpViewerEngine : public HelpEngine {
 public:
  bool WinHelp(DialogOwner, const std::string& file, uint32_t command, const void* data) override {
    error_ = 0;
    // 1. The file: the program's page, or another in the program folder.
    QString path = g_help_file;
    if (!file.empty()) {
      path = QString::fromStdString(file);
      // A relative name is looked up beside the program's page, not in the current directory.
      if (QFileInfo(path).isRelative()) path = QFileInfo(g_help_file).dir().filePath(path);
    }
    // Quitting and positioning are handled before the page is opened, so they work even when it
    // cannot be read.
    if (command == kHelpQuit) {
      CloseHelp();
      return true;
    }
    if (command == kHelpSetWinPos) {
      HelpWindowInfo place;
      if (!ReadHelpWindowInfo(data, place)) return Fail(EINVAL);
      g_place = place;
      if (g_viewer) Place(*g_viewer, place);
      return true;
    }
    QFile page(path);
    if (path.isEmpty() || !page.open(QIODevice::ReadOnly)) return Fail(ENOENT);
    const std::string html = page.readAll().toStdString();
    // From here on data must be null or a zero-terminated string; null gives an empty topic.
    const std::string topic = data ? static_cast<const char*>(data) : "";
    // 2. Where the command opens the page.
    switch (command) {
      case kHelpContents:
      case kHelpFinder:
        ShowHelpAt(path, "");
        return true;
      case kHelpHelpOnHelp:
        ShowHelpAt(path, HelpContextAnchor(html, "help"));
        return true;
      case kHelpContext:
      case kHelpContextPopup:
        ShowHelpAt(path, HelpContextAnchor(html, topic));
        return true;
      case kHelpKey:
      case kHelpPartialKey:
        ShowHelpAt(path, HelpKeyAnchor(html, topic));
        return true;
      default:
        return Fail(EINVAL);
    }
  }
  int LastError() const override { return error_; }

 private:
  bool Fail(int error) {
    error_ = error;
    return false;
  }
  int error_ = 0;
};

}  // namespace

void SetHelpFile(QWidget& owner, const std::string& program_folder) {
  g_owner = &owner;
  g_place.reset();
  g_help_file = QString::fromStdString(HelpFilePath(program_folder).string());
  // The page is the program's own: always the one that came with this build.
  static HelpViewerEngine engine;
  // The engine is static because its address is handed over and must outlive this call.
  InstallHelpEngine(&engine);
  InitTavexResources();
  // QFile::copy does not overwrite, so an existing page has to go first.
  QFile::remove(g_help_file);
  if (QFile::copy(":/help/Tavex.html", g_help_file))
    QFile::setPermissions(
        g_help_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void ShowHelpFile(const std::string& window_title) {
  // The path is empty until SetHelpFile has run, and then there is nothing to show.
  if (g_help_file.isEmpty()) return;
  ShowHelpAt(g_help_file, HelpAnchor(window_title));
}

void CloseHelp() {
  if (g_viewer) g_viewer->close();
}

QWidget* HelpViewer() {
  return g_viewer;
}

}  // namespace tavex
