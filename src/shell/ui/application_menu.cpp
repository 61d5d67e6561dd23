/*
 * Builds the Help menu and the closing items of a File menu, and passes their commands to the
 * shell context, the system's document opener or the update checker. The constructor makes the
 * Help menu, while the File items exist only after AddFileItems. An update check reports back
 * through one of three signals: without a result the user gets a message, otherwise the answer
 * becomes a document that is written to the program folder and opened in the viewer.
 */
#include "shell/ui/application_menu.h"

#include "components/download.h"
#include "platform/program_folder.h"
#include "platform/ui/ansi_text.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "shell/home_page.h"
#include "shell/ui/child_window.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/update_document.h"

namespace tavex {

namespace {

// Placeholders under a reserved domain until the program has a web host and
// a mail box of its own.
const Setting<QString> kVersionFileUrl{"Settings", "VersionFileURL", kDefaultVersionFileURL};
const Setting<std::string> kSupportEmail{"Settings", "SupportEmail", "support@tavex.example"};
const Setting<std::string> kHomePage{"Settings", "HomePage", kHomePageAddress};

}  // namespace

// Keeps a reference to the context, which must outlive this object; `parent` owns both this object
// and the Help menu.
ApplicationMenu::ApplicationMenu(ChildContext& context, QWidget* parent)
    : QObject(parent), context_(context) {
  mnuHelpTop_ = ChildWindow::NewHelpMenu(parent);
  mnuHelp_ = mnuHelpTop_->addAction("&Help", this, [this] { mnuHelp_Click(); });
  mnuCheckforUpdate_ =
      mnuHelpTop_->addAction("&Check for Update", this, [this] { mnuCheckforUpdate_Click(); });
  mnuEmail_ = mnuHelpTop_->addAction("Email Tavex", this, [this] { mnuEmail_Click(); });
  mnuWeb_ = mnuHelpTop_->addAction("Go to our WebPage", this, [this] { mnuWeb_Click(); });
  mnuAbout_ = mnuHelpTop_->addAction("&About", this, [this] { mnuAbout_Click(); });

  connect(&update_, &UpdateChecker::NoConnection, this, &ApplicationMenu::update_NoConnection);
  connect(&update_, &UpdateChecker::UpToDate, this, &ApplicationMenu::update_UpToDate);
  connect(&update_, &UpdateChecker::UpdateAvailable, this,
          &ApplicationMenu::update_UpdateAvailable);
}

// Call it once: a second call would append another pair of items and point the members at the new
// ones. Until the first call both File actions are null.
void ApplicationMenu::AddFileItems(QMenu* file) {
  file->addSeparator();
  mnuToolBarText_ = file->addAction("Toolbar Text Off", this, [this] { mnuToolBarText_Click(); });
  // The check mark starts cleared at every load, whatever is stored.
  mnuToolBarText_->setCheckable(true);
  // Clearing the mark emits no triggered signal, so mnuToolBarText_Click does not run and the
  // stored preference stays as it is.
  mnuToolBarText_->setChecked(false);
  file->addSeparator();
  mnuExit_ = file->addAction("E&xit", this, [this] { mnuExit_Click(); });
}

void ApplicationMenu::mnuToolBarText_Click() {
  // The triggered action has inverted its check mark already.
  context_.SetToolbarTextOff(mnuToolBarText_->isChecked());
}

void ApplicationMenu::mnuExit_Click() {
  context_.UnloadAllForms();
}

void ApplicationMenu::mnuHelp_Click() {
  context_.ShowHelp();
}

void ApplicationMenu::mnuCheckforUpdate_Click() {
  // The address has to be in place before Check starts.
  update_.SetDownloadURL(kVersionFileUrl.get());
  update_.Check();
}

void ApplicationMenu::mnuEmail_Click() {
  OpenDocument("mailto:" + kSupportEmail.get(), kShowNormalNoActivate, context_.host());
}

void ApplicationMenu::mnuWeb_Click() {
  OpenDocument(kHomePage.get(), kShowNormalNoActivate, context_.host());
}

void ApplicationMenu::mnuAbout_Click() {
  context_.ShowAbout();
}

void ApplicationMenu::update_NoConnection() {
  // A version file refused for its size is no missing connection.
  const QString& refusal = update_.Refusal();
  // Both failures arrive by the same signal; a non-empty refusal text tells them apart and is
  // shown with a full stop added.
  if (!refusal.isEmpty()) {
    context_.host().ShowMessage(refusal.toStdString() + ".", "", MsgIcon::Exclamation);
    return;
  }
  context_.host().ShowMessage(kNoConnectionMessage, "", MsgIcon::None);
}

void ApplicationMenu::update_UpToDate(const QString& sCustomData, const QString& sOtherData) {
  ShowUpdateDocument(UpToDateDocument(ToAnsi(sCustomData), ToAnsi(sOtherData), ProgramVersion()));
}

void ApplicationMenu::update_UpdateAvailable(const QString& sNewVersion,
                                             const QString& sDownloadURL,
                                             const QString& sCustomData,
                                             const QString& sOtherData) {
  ShowUpdateDocument(UpdateAvailableDocument(ToAnsi(sNewVersion), ToAnsi(sDownloadURL),
                                             ToAnsi(sCustomData), ToAnsi(sOtherData),
                                             ProgramVersion()));
}

void ApplicationMenu::ShowUpdateDocument(const std::string& document) {
  const std::filesystem::path folder = context_.state().session.ProgramFolder;
  // An empty string means the file was written. On an error the viewer stays closed, so it can't
  // show a document left from an earlier check.
  if (const std::string error = WriteUpdateDocument(folder, document); !error.empty()) {
    context_.host().ShowMessage(error, "", MsgIcon::Exclamation);
    return;
  }
  ShowDocumentViewer(context_, (folder / kUpdateDocumentName).string());
}

}  // namespace tavex
