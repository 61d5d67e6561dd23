#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>
#include <string>

#include "components/ui/update_checker.h"
#include "shell/ui/child_context.h"

namespace tavex {

// The program's application menu, carried by the Standings window: the
// toolbar caption switch and Exit at the end of its File menu, and the Help
// menu with Help, the update check, mail, the home page and About.
//
// The addresses of the version file, of the support mail box and of the home
// page are settings ("Settings" "VersionFileURL", "SupportEmail",
// "HomePage"), read at each use.
class ApplicationMenu : public QObject {
  Q_OBJECT

 public:
  // The menus belong to `parent`.
  ApplicationMenu(ChildContext& context, QWidget* parent);

  // Adds "Toolbar Text Off" (unchecked) and "E&xit" at the end of a File menu.
  void AddFileItems(QMenu* file);

  // The "&Help" menu.
  QMenu* helpMenu() const { return mnuHelpTop_; }

  QAction* mnuToolBarText() const { return mnuToolBarText_; }
  QAction* mnuExit() const { return mnuExit_; }
  QAction* mnuHelp() const { return mnuHelp_; }
  QAction* mnuCheckforUpdate() const { return mnuCheckforUpdate_; }
  QAction* mnuEmail() const { return mnuEmail_; }
  QAction* mnuWeb() const { return mnuWeb_; }
  QAction* mnuAbout() const { return mnuAbout_; }
  UpdateChecker& update() { return update_; }

  // Menu commands.
  void mnuToolBarText_Click();
  void mnuExit_Click();
  void mnuHelp_Click();
  void mnuCheckforUpdate_Click();
  void mnuEmail_Click();
  void mnuWeb_Click();
  void mnuAbout_Click();

  // The update check's outcomes: a message, or "update.rtf" in the viewer.
  void update_NoConnection();
  void update_UpToDate(const QString& sCustomData, const QString& sOtherData);
  void update_UpdateAvailable(const QString& sNewVersion, const QString& sDownloadURL,
                              const QString& sCustomData, const QString& sOtherData);

 private:
  // Writes "update.rtf" into the program folder and shows it in the viewer; a
  // file that cannot be written is reported instead.
  void ShowUpdateDocument(const std::string& document);

  ChildContext& context_;
  UpdateChecker update_;
  QMenu* mnuHelpTop_;
  QAction* mnuToolBarText_ = nullptr;
  QAction* mnuExit_ = nullptr;
  QAction* mnuHelp_;
  QAction* mnuCheckforUpdate_;
  QAction* mnuEmail_;
  QAction* mnuWeb_;
  QAction* mnuAbout_;
};

}  // namespace tavex
