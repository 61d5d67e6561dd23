/*
 * Builds a modal editor for one document and moves that document between disk, the edit control
 * and the window title. The constructor makes the menus and strips, connects the signals and ends
 * with Form_Load, which takes its path from ViewerFile in the shared state. Opening and saving
 * both finish by updating the remembered file name, the title and the control's modified mark, and
 * touch none of these when they return false. That mark decides in QuerySave whether closing asks
 * a question; the background switch is stored as the window closes.
 */
#include "shell/ui/rich_edit_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include "components/common_dialog_functions.h"
#include "components/twips.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"
#include "platform/ui/destroyed_windows.h"
#include "platform/ui/message_host.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "shell/viewer_document.h"

namespace tavex {

namespace {

// "1" shows the theme's picture under the text, "0" does not.
const Setting<int> kEditorBG{"Settings", "EditorBG", 1};

}  // namespace

// The path travels through the shared state because the constructor already loads the document
// from there, so ViewerFile has to be set before the window is created.
void ShowDocumentViewer(ChildContext& context, const std::string& path) {
  context.state().ViewerFile = path;
  // Turns null if the viewer is destroyed while exec() runs, for example along with its parent;
  // the loop below then ends and the final delete does nothing.
  QPointer<RichEditWindow> viewer = new RichEditWindow(context, context.ownerWindow());
  {
    // While it is shown, the program's messages and questions stand over the viewer.
    const OwnedBoxes boxes(context.host(), viewer);
    viewer->exec();
    // Its window destroyed by another program while it kept its document (a
    // question about it answered Cancel): shown again.
    while (viewer && DestroyedWindows::TakeDestroyedFromOutside(*viewer))
      viewer->exec();
  }
  // The inner block has ended by now, so boxes is gone before the viewer it was given.
  delete viewer;
}

RichEditWindow::RichEditWindow(ChildContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("frmRichEdit");
  setWindowTitle("Tavex Editor");
  setSizeGripEnabled(true);
  edtMain_ = new RichEdit(this);
  edtMain_->setObjectName("edtMain");
  QFont font("Courier New");
  font.setPointSize(12);
  edtMain_->document()->setDefaultFont(font);
  BuildMenus();
  BuildStrips();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(picToolbar_);
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(1, 0, 1, 0);  // one pixel free on each side
  middle->addWidget(edtMain_);
  // Stretch 1 gives the editor all the spare height; the toolbar and the status strip keep their
  // own.
  layout->addLayout(middle, 1);
  layout->addWidget(picStatus_);

  // The bar and its Cancel button belong to no layout: they float over the editor, above it
  // because they are created later, and stay hidden until a download needs them.
  ProgBar1_ = new ProgBar(this);
  ProgBar1_->setObjectName("ProgBar1");
  ProgBar1_->setGeometry(0, 160, 300, 24);
  ProgBar1_->hide();
  cmdCancelDownload_ = new QPushButton("Cancel", this);
  cmdCancelDownload_->setObjectName("cmdCancelDownload");
  cmdCancelDownload_->setToolTip("Ends the download; nothing of it is kept");
  cmdCancelDownload_->hide();
  connect(cmdCancelDownload_, &QPushButton::clicked, this,
          &RichEditWindow::cmdCancelDownload_Click);
  KvGet1_ = new KvGet(context.state().session.ProgramFolder, this);
  KvGet1_->SetDownloadLimits(kProgramDownloadLimits);

  connect(edtMain_, &RichEdit::SelectionChange, this, &RichEditWindow::edtMain_SelectionChange);
  connect(edtMain_, &RichEdit::LinkClick, this, &RichEditWindow::edtMain_LinkClick);
  // The handler answers through the bool pointer, so it must run before the emit returns; a queued
  // call would write its answer too late.
  connect(edtMain_, &RichEdit::ProtectedChange, this, &RichEditWindow::edtMain_ProtectedChange,
          Qt::DirectConnection);
  // An edit that would take the document past what the viewer shows.
  connect(edtMain_, &RichEdit::EditRefused, this, [this] {
    context_.host().ShowMessage(TooLargeToShow(file_name_.empty() ? "The document" : file_name_),
                                "", MsgIcon::Exclamation);
  });
  // KvGet names the transfer in each signal by its handle; these three connections pass on only
  // the program download's.
  connect(
      KvGet1_, &KvGet::Progress, this,
      [this](const QString& status, qint16 code, qint32 read, qint32 total, const QString& handle) {
        if (handle == kProgramDownloadHandle) KvGet1_Progress(status, code, read, total);
      });
  connect(KvGet1_, &KvGet::DocReceived, this,
          [this](const QString& document, const QString& handle) {
            if (handle == kProgramDownloadHandle) KvGet1_DocReceived(document);
          });
  connect(KvGet1_, &KvGet::Error, this,
          [this](const QString& description, qint16, const QString& handle) {
            if (handle == kProgramDownloadHandle) KvGet1_Error(description);
          });
  // Once set, closeEvent no longer calls QuerySave, so a question box cannot hold up the end of
  // the session.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { logging_out_ = true; });
  // The size is given in twips: at 15 twips to a pixel, 9600 by 7200 would give 640 by 480.
  resize(9600 / kTwipsPerPixel, 7200 / kTwipsPerPixel);
  // Last, because it fills the controls made above, and a signal raised during the load must
  // already find its handler.
  Form_Load();
}

// An item's place in its table is also its place in the action array and the number its handler
// receives. Separators count too: in the File menu Print is 5 and Exit is 7. Inserting an item
// shifts the numbers after it, so the handler's cases, the loop's limit and the array's size must
// change with it.
void RichEditWindow::BuildMenus() {
  menuBar_ = new QMenuBar(this);
  auto add = [this](QMenu* menu, auto& items, int index, const char* text, QKeySequence key,
                    void (RichEditWindow::*handler)(int)) {
    if (QString(text) == "-") {
      items[index] = menu->addSeparator();
      return;
    }
    // Handler and index are captured by value, since the click comes long after this function has
    // returned.
    items[index] = menu->addAction(text, this, [this, handler, index] { (this->*handler)(index); });
    items[index]->setShortcut(key);
  };
  QMenu* file = menuBar_->addMenu("&File");
  const std::pair<const char*, QKeySequence> files[] = {{"&New", QKeySequence("Ctrl+N")},
                                                        {"&Open...", QKeySequence("Ctrl+O")},
                                                        {"&Save", QKeySequence("Ctrl+S")},
                                                        {"Save &As...", {}},
                                                        {"-", {}},
                                                        {"&Print", QKeySequence("Ctrl+P")},
                                                        {"-", {}},
                                                        {"E&xit", {}}};
  for (int i = 0; i < 8; ++i)
    add(file, mnuFile_, i, files[i].first, files[i].second, &RichEditWindow::mnuFile_Click);
  editMenu_ = menuBar_->addMenu("&Edit");
  const std::pair<const char*, QKeySequence> edits[] = {{"&Undo", QKeySequence("Ctrl+Z")},
                                                        {"&Redo", QKeySequence("Ctrl+Y")},
                                                        {"-", {}},
                                                        {"Cu&t", QKeySequence("Ctrl+X")},
                                                        {"&Copy", QKeySequence("Ctrl+C")},
                                                        {"&Paste", QKeySequence("Ctrl+V")},
                                                        {"&Clear", QKeySequence("Del")},
                                                        {"-", {}},
                                                        {"Select &All", {}}};
  for (int i = 0; i < 9; ++i)
    add(editMenu_, mnuEdit_, i, edits[i].first, edits[i].second, &RichEditWindow::mnuEdit_Click);
  // Emitted just before the menu opens, so whatever mnuEditTOP_Click changes in the items shows at
  // once.
  connect(editMenu_, &QMenu::aboutToShow, this, &RichEditWindow::mnuEditTOP_Click);
  QMenu* view = menuBar_->addMenu("&View");
  const char* views[] = {"&Toolbar", "&Status Bar", "-", "&Options..."};
  for (int i = 0; i < 4; ++i)
    add(view, mnuView_, i, views[i], {}, &RichEditWindow::mnuView_Click);
  // Only the toolbar and status bar items carry a tick, set at the start because both strips begin
  // visible. Setting it here does not run mnuView_Click, which is tied to the action being
  // triggered, not toggled.
  for (int i : {0, 1}) {
    mnuView_[i]->setCheckable(true);
    mnuView_[i]->setChecked(true);
  }
  formatMenu_ = menuBar_->addMenu("&Format");
  const char* formats[] = {"&Font...", "&Bullets", "&Hyperlink...", "&Protect"};
  for (int i = 0; i < 4; ++i)
    add(formatMenu_, mnuFormat_, i, formats[i], {}, &RichEditWindow::mnuFormat_Click);
  mnuFormat_[1]->setCheckable(true);
  mnuFormat_[3]->setCheckable(true);
  connect(formatMenu_, &QMenu::aboutToShow, this, &RichEditWindow::mnuFormatTOP_Click);
}

void RichEditWindow::BuildStrips() {
  picToolbar_ = new QWidget(this);
  picToolbar_->setObjectName("picToolbar");
  cboStyle_ = new QComboBox(picToolbar_);
  cboStyle_->setObjectName("cboStyle");
  chkBackground_ = new QCheckBox("&Background Bitmap", picToolbar_);
  chkBackground_->setObjectName("chkBackground");
  lblHighlight_ = new QLabel("Highlight Color", picToolbar_);
  highlight_ = new HighlightBoxes(picToolbar_);
  auto* bar = new QHBoxLayout(picToolbar_);
  bar->setContentsMargins(4, 3, 4, 3);
  bar->addWidget(cboStyle_);
  bar->addSpacing(8);
  bar->addWidget(chkBackground_);
  bar->addSpacing(8);
  bar->addWidget(lblHighlight_);
  bar->addWidget(highlight_);
  bar->addStretch(1);

  picStatus_ = new QWidget(this);
  picStatus_->setObjectName("picStatus");
  lblStatus_ = new QLabel(picStatus_);
  lblStatus_->setObjectName("lblStatus");
  lblLoadStatus_ = new QLabel(picStatus_);
  lblLoadStatus_->setObjectName("lblLoadStatus");
  auto* status = new QHBoxLayout(picStatus_);
  status->setContentsMargins(4, 2, 4, 2);
  // The left label takes the spare width, which pushes the load status to the right end.
  status->addWidget(lblStatus_, 1);
  status->addWidget(lblLoadStatus_);

  // activated comes only from the user's choice, so the setCurrentIndex call in Form_Load does not
  // run cboStyle_Click.
  connect(cboStyle_, qOverload<int>(&QComboBox::activated), this, [this] { cboStyle_Click(); });
  // toggled also fires when code changes the box, which is why Form_Load blocks its signals while
  // it sets the stored value.
  connect(chkBackground_, &QCheckBox::toggled, this, [this] { chkBackground_Click(); });
  connect(highlight_, &HighlightBoxes::BoxClicked, this, &RichEditWindow::picHighlight_Click);
  connect(highlight_, &HighlightBoxes::TickClicked, this, &RichEditWindow::imgTick_Click);
}

void RichEditWindow::Form_Load() {
  const AppState& state = context_.state();
  // 1. The background switch as stored.
  {
    const QSignalBlocker quiet(chkBackground_);
    // Any stored value other than 0 counts as on.
    chkBackground_->setChecked(kEditorBG.get() != 0);
  }
  // 2, 3. The theme's picture under the text when the switch is on.
  ShowBackground();
  // 4. Text without a colour of its own shows in the theme's second colour.
  QPalette colours = edtMain_->palette();
  colours.setColor(QPalette::Text, ToQColor(state.theme.ThemeColor2));
  edtMain_->setPalette(colours);
  // 6. The document, whatever becomes of its load.
  const std::string file = state.ViewerFile;
  // The result is ignored on purpose of keeping the viewer usable: after a failed load file_name_
  // stays empty, so a later save from QuerySave asks for a name.
  OpenDocumentDialog(file);
  setWindowTitle(QString::fromStdString("Editing " + VisibleText(file)));
  // 7. The view modes.
  cboStyle_->addItems({"Default (no wrap)", "Wrap to Window", "WYSIWYG"});
  // The view mode serves directly as the list index, so the order of the three entries must match
  // the control's mode numbers.
  cboStyle_->setCurrentIndex(edtMain_->ViewMode());
  edtMain_->setFocus();
}

void RichEditWindow::ShowBackground() {
  const std::string& picture = context_.state().theme.ThemePictureFile;
  const bool show = chkBackground_->isChecked();
  // A null pixmap removes an earlier picture. The file is looked for only when the switch is on,
  // and a missing one leaves the switch as it is.
  edtMain_->SetBackgroundPicture(
      show && FileExists(picture) ? QPixmap(QString::fromStdString(picture)) : QPixmap());
  edtMain_->SetShowBackground(show);
}

void RichEditWindow::Form_Unload() {
  kEditorBG.set(chkBackground_->isChecked() ? 1 : 0);
}

// QDialog's own reject() would end the dialog without a close event, and Escape would then skip
// the question in closeEvent.
void RichEditWindow::reject() {
  close();
}

void RichEditWindow::closeEvent(QCloseEvent* event) {
  if (!logging_out_ && !QuerySave()) return event->ignore();
  // The window can receive more than one close event; the setting is stored only at the first one
  // that goes through.
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  event->accept();
  QDialog::done(QDialog::Rejected);  // ends exec()
}

// ---------------------------------------------------------------- files

void RichEditWindow::GetFileFormat(const std::string& name, int& format, bool& ok) {
  const ViewerFileRead read = ReadFileFormat(name);
  // An empty error text means success. On failure format is left untouched, so the caller keeps
  // the value it started with.
  ok = read.error.empty();
  if (!ok) return context_.host().ShowMessage(read.error, "", MsgIcon::Exclamation);
  format = read.format;
}

bool RichEditWindow::OpenDocumentDialog(std::string name) {
  // 1. A file chosen by the user when none is named.
  if (name.empty()) {
    std::string title;
    std::string filter = kViewerFilter;
    int32_t index = 1;
    bool read_only = false;
    uint32_t flags = 0;
    // A false return ends the opening with no message here, before anything shown has changed.
    if (!ShowOpenDialog(name, title, true, false, read_only, false, filter, index, "",
                        "Choose File To Open", "RTF", static_cast<QWidget*>(this), flags))
      return false;
  }
  // 2. Its format.
  int format = kPlainTextFormat;
  bool ok = false;
  GetFileFormat(name, format, ok);
  if (!ok) return false;
  // 3. The document, read within the viewer's limits and taken by the
  // control if it can lay it out; otherwise what was shown stays.
  ViewerFileRead read = ReadViewerFile(name);
  // SetContents runs only after a good read, and its refusal is turned into an error text so that
  // both failures share the message below.
  if (read.error.empty() && !edtMain_->SetContents(read.document))
    read.error = TooLargeToShow(name);
  if (!read.error.empty()) {
    context_.host().ShowMessage(read.error, "", MsgIcon::Exclamation);
    return false;
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(name));
  // Done equals total, so the load is reported as complete in one step. Kind 1 is used for loading
  // and kind 2, in SaveDocumentAs, for saving.
  edtMain_OperationProgress(1, size, size);
  setWindowTitle(QString::fromStdString("Editing " + VisibleText(name)));
  // Cleared after SetContents, so that filling the control does not count as an edit and QuerySave
  // stays quiet until the user changes something.
  edtMain_->SetModified(false);
  file_name_ = name;
  return true;
}

bool RichEditWindow::SaveDocumentAs(std::string name) {
  // 1. A name chosen by the user when none is given.
  if (name.empty()) {
    std::string title;
    std::string filter = kViewerFilter;
    int32_t index = 1;
    uint32_t flags = 0;
    if (!ShowSaveDialog(name, title, true, filter, index, "", "Choose File To Save As", "RTF",
                        static_cast<QWidget*>(this), flags))
      return false;
  }
  // 2, 3. RTF or plain text by the name, written whole or not at all.
  const std::string bytes = ViewerFileBytes(edtMain_->Contents(), SaveFormatOfName(name));
  const std::string error = WriteFileAtomically(name, bytes);
  // Returning here leaves the modified mark set, so after a failed write the document still counts
  // as unsaved and QuerySave keeps the window open.
  if (!error.empty()) {
    context_.host().ShowMessage("Error! " + error + " [" + std::to_string(kErrPathFileAccess) + "]",
                                "", MsgIcon::Exclamation);
    return false;
  }
  edtMain_OperationProgress(2, static_cast<int64_t>(bytes.size()),
                            static_cast<int64_t>(bytes.size()));
  file_name_ = name;
  setWindowTitle(QString::fromStdString("Editing " + VisibleText(name)));
  edtMain_->SetModified(false);
  return true;
}

// True means the caller may go on and lose nothing the user wants kept. An unmodified document
// passes without a question.
bool RichEditWindow::QuerySave() {
  if (!edtMain_->Modified()) return true;
  switch (context_.host().AskYesNoCancel("Do you want to save changes to this document?", "",
                                         MsgIcon::Question)) {
    case MsgAnswer::Yes:
      // The save's own result is the answer: a failed write or a cancelled file dialog gives false
      // and calls off the close. With no remembered name the dialog asks for one.
      return SaveDocumentAs(file_name_);
    case MsgAnswer::No:
      return true;
    case MsgAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace tavex
