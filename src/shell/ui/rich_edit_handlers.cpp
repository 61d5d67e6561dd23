// The document viewer's menus, toolbar strip, control events and download.
#include <algorithm>
#include <cmath>
#include <utility>

#include "components/common_dialog_functions.h"
#include "components/twips.h"
#include "components/ui/printer.h"
#include "platform/run_time_error.h"
#include "platform/ui/open_document.h"
#include "platform/ui/qt_colors.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/viewer_document.h"

namespace tavex {

namespace {

constexpr uint32_t kProtectedColor = 0x669999;
// The rich-text control's version: with 1 the Redo item names what it would redo.
constexpr int kControlVersion = 1;

// A negative code means there is no action to name and gives the bare text, so Caption("&Undo",
// -1) is "&Undo"; from 0 up the action's name follows after a space.
QString Caption(const char* text, int code) {
  return code >= 0 ? QString("%1 %2").arg(text, QString::fromStdString(UndoActionText(code)))
                   : QString(text);
}

}  // namespace

// The index is the item's place in the File menu; 4 and 6 have no command and fall to the default.
void RichEditWindow::mnuFile_Click(int index) {
  switch (index) {
    case 0:  // New: the document and its name are forgotten
      if (!QuerySave()) return;
      edtMain_->SetContents(ReadPlainText(""));
      edtMain_->SetModified(false);
      // With no name kept, a later Save passes an empty name to SaveDocumentAs, just as Save As
      // does.
      file_name_.clear();
      // The new title also drops the mark that edtMain_SelectionChange appends, so the next edit
      // can mark the caption again.
      setWindowTitle("New Document");
      return;
    case 1:  // Open
      if (QuerySave()) OpenDocumentDialog("");
      return;
    case 2:  // Save
      SaveDocumentAs(file_name_);
      return;
    case 3:  // Save As
      SaveDocumentAs("");
      return;
    case 5:  // Print
      try {
        Printer::Current().PrintDocument(*edtMain_->document(), "Test");
      } catch (const RunTimeError& error) {
        // A print that ends with kErrCancel is dropped without a message; other run-time errors
        // are shown.
        if (error.number() != kErrCancel)
          context_.host().ShowMessage(error.description(), "", MsgIcon::Exclamation);
      }
      return;
    case 7:  // Exit
      close();
      return;
    default:
      return;
  }
}

void RichEditWindow::mnuEdit_Click(int index) {
  switch (index) {
    case 0:
      return edtMain_->Undo();
    case 1:
      return edtMain_->Redo();
    case 3:
      return edtMain_->Cut();
    case 4:
      return edtMain_->copy();
    case 5:
      return edtMain_->Paste();
    case 6:
      return edtMain_->Clear();
    case 8:
      return edtMain_->selectAll();
    default:
      return;
  }
}

// Sets the Edit items from the editor's present state, so it has to run before the user sees them.
// The indexes are those mnuEdit_Click switches on.
void RichEditWindow::mnuEditTOP_Click() {
  // 1. Undo, named after what it undoes.
  const bool undo = edtMain_->CanUndo();
  mnuEdit_[0]->setEnabled(undo);
  // The type is asked for only when there is something to undo; otherwise -1 leaves the caption
  // bare.
  mnuEdit_[0]->setText(Caption("&Undo", undo ? edtMain_->UndoType() : -1));
  // 2. Redo, named after what it redoes.
  if (kControlVersion == 1) {
    const bool redo = edtMain_->CanRedo();
    mnuEdit_[1]->setEnabled(redo);
    mnuEdit_[1]->setText(Caption("&Redo", redo ? edtMain_->RedoType() : -1));
  } else {
    mnuEdit_[1]->setEnabled(undo);
  }
  // 3. The clipboard.
  const bool cut = !edtMain_->isReadOnly() && edtMain_->CanCopy();
  // Cut and Clear change the text, so both also need an editor that is not read-only; Copy does
  // not.
  mnuEdit_[3]->setEnabled(cut);
  mnuEdit_[4]->setEnabled(edtMain_->CanCopy());
  mnuEdit_[5]->setEnabled(edtMain_->CanPaste());
  mnuEdit_[6]->setEnabled(cut);
}

void RichEditWindow::mnuView_Click(int index) {
  // In the order of the first two View items, so one index picks both the strip and its check
  // mark. The test below keeps other indexes out of this array of two.
  QWidget* strips[] = {picToolbar_, picStatus_};
  if (index != 0 && index != 1) return;  // Options does nothing
  // The item's check mark was toggled by the click; the layout follows the strip.
  strips[index]->setVisible(mnuView_[index]->isChecked());
}

void RichEditWindow::mnuFormat_Click(int index) {
  switch (index) {
    case 0: {  // Font...
      const QTextCharFormat current = edtMain_->currentCharFormat();
      const QFont font = current.font();
      FontChoice choice;
      // A format lists families only where the text was given some; without them the document's
      // default font supplies the name.
      const QStringList families = current.fontFamilies().toStringList();
      choice.Name =
          (families.isEmpty() ? edtMain_->document()->defaultFont().family() : families.front())
              .toStdString();
      // fontPointSize() gives 0 when the property is not set, so its presence is tested first and
      // the default font's size stands in.
      choice.Size = current.hasProperty(QTextFormat::FontPointSize)
                        ? current.fontPointSize()
                        : edtMain_->document()->defaultFont().pointSizeF();
      // The dialog gets just two weights: DemiBold and heavier open as 700, all lighter ones,
      // Medium included, as 400.
      choice.Bold = current.fontWeight() >= QFont::DemiBold;
      choice.Weight = choice.Bold ? 700 : 400;
      choice.Italic = current.fontItalic();
      choice.Underline = current.fontUnderline();
      choice.Strikethrough = current.fontStrikeOut();
      const QColor text = current.hasProperty(QTextFormat::ForegroundBrush)
                              ? current.foreground().color()
                              : edtMain_->palette().color(QPalette::Text);
      auto color = static_cast<int32_t>(FromQColor(text));
      uint32_t flags = kCfScreenFonts | kCfEffects;
      // The choice and the colour go in as the current format and are read back below as the
      // user's; when the dialog returns false the text is left as it was.
      if (!ShowFontDialog(choice, static_cast<QWidget*>(this), color, 8, 72, flags)) return;
      // Starts empty and takes only what the dialog offers, so the merge carries no background or
      // link property that could replace the selection's own.
      QTextCharFormat chosen;
      chosen.setFontFamilies(QStringList{QString::fromStdString(choice.Name)});
      // Without a positive size the format names none, and the text keeps the size it has.
      if (choice.Size > 0) chosen.setFontPointSize(choice.Size);
      chosen.setFontWeight(choice.Bold ? QFont::Bold : QFont::Normal);
      chosen.setFontItalic(choice.Italic);
      chosen.setFontUnderline(choice.Underline);
      chosen.setFontStrikeOut(choice.Strikethrough);
      chosen.setForeground(ToQColor(static_cast<uint32_t>(color)));
      edtMain_->MergeSelectionFormat(chosen);  // a font too large is refused by EditRefused
      return;
    }
    case 1:  // Bullets: the click toggled the check mark
      edtMain_->SetSelectionBullet(mnuFormat_[1]->isChecked());
      return;
    case 2:  // Hyperlink...
      edtMain_->SetSelectionLink();
      return;
    case 3:  // Protect
      edtMain_->SetSelectionProtected(mnuFormat_[3]->isChecked(), ToQColor(kProtectedColor));
      return;
    default:
      return;
  }
}

// Brings the Bullets mark in line with the selection before it can be clicked. mnuFormat_Click
// takes the toggled mark as the wanted state: on bulleted text the mark is set here, the click
// clears it, and the bullet is removed. A stale mark would turn that round.
void RichEditWindow::mnuFormatTOP_Click() {
  mnuFormat_[1]->setChecked(edtMain_->SelectionBullet());
}

void RichEditWindow::cboStyle_Click() {
  // WYSIWYG wraps at the printer's printable width.
  const int mode = cboStyle_->currentIndex();
  // Only mode 2 asks the printer; the other modes pass a width of 0. The width comes in twips and
  // is divided down to whole pixels, any fraction cut off.
  const int page =
      mode == 2 ? static_cast<int>(Printer::Current().ScaleWidth() / kTwipsPerPixel) : 0;
  edtMain_->SetViewMode(mode, page);
}

void RichEditWindow::chkBackground_Click() {
  ShowBackground();
}

// Works as a switch: a click on the ticked box removes the highlight, any other click applies the
// box's colour. The tick alone does not decide; the selection must still have that colour. The
// index goes unchecked into kColors, so it must be one of the four boxes.
void RichEditWindow::picHighlight_Click(int index) {
  const QColor box = ToQColor(HighlightBoxes::kColors[index]);
  const std::optional<QColor> highlight = edtMain_->SelectionHighlight();
  if (highlight_->TickBox() == index && highlight && highlight->rgb() == box.rgb()) {
    edtMain_->SetSelectionHighlight(std::nullopt);
    highlight_->HideTick();
  } else {
    // The selection handler is then called directly, so the tick moves to the new box without
    // waiting for the selection to change.
    edtMain_->SetSelectionHighlight(box);
    const QTextCursor cursor = edtMain_->textCursor();
    edtMain_SelectionChange(cursor.selectionStart(), cursor.selectionEnd(),
                            cursor.hasSelection() ? 1 : 0);
  }
  edtMain_->setFocus();
}

void RichEditWindow::imgTick_Click() {
  // A click on the tick counts as a click on the box it marks, which normally takes the highlight
  // off. A negative TickBox() means no box is ticked.
  if (highlight_->TickBox() >= 0) picHighlight_Click(highlight_->TickBox());
}

void RichEditWindow::edtMain_SelectionChange(int start, int end, int type) {
  // 1, 2. Where the selection is.
  lblStatus_->setText(QString::fromStdString(SelectionStatusText(
      start, end, type, edtMain_->LineFromPosition(start), edtMain_->LineCount())));
  // 3. The tick in the box of the selection's highlight.
  const std::optional<QColor> highlight = edtMain_->SelectionHighlight();
  // Stays -1 when the selection has no highlight or one in a colour outside the four boxes; the
  // tick is then hidden. The loop stops at the first match.
  int box = -1;
  for (int i = 0; highlight && i < 4 && box < 0; ++i)
    if (highlight->rgb() == ToQColor(HighlightBoxes::kColors[i]).rgb()) box = i;
  if (box >= 0)
    highlight_->ShowTickIn(box);
  else
    highlight_->HideTick();
  // 4. The first selection change after an edit marks the caption.
  if (!windowTitle().endsWith("*") && edtMain_->Modified())
    setWindowTitle(windowTitle() + " (Modifed) *");
}

// Acts on the press of the left button only, so the other mouse messages for the same link do not
// open it again. A program link goes through the download checks below; other links are handed to
// OpenDocument.
void RichEditWindow::edtMain_LinkClick(int message, int, int, const QString& target) {
  if (message != RichEdit::kLeftButtonDown) return;
  const std::string link = target.toStdString();
  if (!IsProgramLink(link)) {
    OpenDocument('"' + link + '"', kShowNormalNoActivate, context_.host());
    return;
  }
  // One program download at a time.
  if (KvGet1_->IsPending(kProgramDownloadHandle)) {
    // Names the download already running: download_link_ still holds its link, not the one just
    // clicked.
    context_.host().ShowMessage(ProgramDownloadBusyText(download_link_), "", MsgIcon::Exclamation);
    return;
  }
  // A program is downloaded into the program folder under a plain name, over
  // a file of that name only when the user agrees, and never started.
  const DownloadTarget plan = PlanProgramDownload(context_.state().session.ProgramFolder, link);
  if (!plan.error.empty()) {
    context_.host().ShowMessage(plan.error, "", MsgIcon::Exclamation);
    return;
  }
  // An empty question means there is nothing to confirm. A refusal returns before any download
  // state has changed.
  if (!plan.replace_question.empty() &&
      !context_.host().AskYesNo(plan.replace_question, "", MsgIcon::Question))
    return;
  try {
    KvGet1_->GetURL(target, kProgramDownloadHandle, 3,
                    QString::fromStdString(plan.path.filename().string()));
  } catch (const RunTimeError& error) {
    context_.host().ShowMessage(ProgramNotDownloadedText(link, error.description()), "",
                                MsgIcon::Exclamation);
    return;
  }
  // Set only once GetURL has returned without an error, since the busy and failure messages quote
  // it.
  download_link_ = link;
  lblLoadStatus_->clear();
  // Needed because KvGet1_Progress leaves the bar alone while the total is unknown; it would
  // otherwise show the last download's value.
  ProgBar1_->SetValue(0);
  ShowDownloadBar(true);
}

// Writes to the flag only on a yes; on a no the caller's own value stands.
void RichEditWindow::edtMain_ProtectedChange(bool* allow) {
  if (context_.host().AskYesNo("Are you sure you want to edit this modified text?", "",
                               MsgIcon::Question))
    *allow = true;
}

void RichEditWindow::edtMain_OperationProgress(int kind, int64_t done, int64_t total) {
  lblLoadStatus_->setText(QString::fromStdString(OperationProgressText(kind, done, total)));
  // Paints at once instead of on return to the event loop, so the text is seen while the operation
  // is still busy.
  lblLoadStatus_->repaint();
}

void RichEditWindow::KvGet1_Progress(const QString& Status, qint16, qint32 BytesRead,
                                     qint32 TotalBytes) {
  // Repeated at each report, which also centres the bar again after the window has been resized.
  ShowDownloadBar(true);
  ProgBar1_->SetCaption(Status.toStdString());
  // A total of 0 or less gives no percentage, and the bar keeps its value. Otherwise 512 of 2048
  // bytes gives 25; the 100.0 makes the product floating point, so large byte counts do not
  // overflow.
  if (TotalBytes > 0)
    ProgBar1_->SetValue(static_cast<int32_t>(std::nearbyint(100.0 * BytesRead / TotalBytes)));
}

void RichEditWindow::KvGet1_DocReceived(const QString& Document) {
  ShowDownloadBar(false);
  download_link_.clear();
  context_.host().ShowMessage(ProgramDownloadedText(Document.toStdString()), "",
                              MsgIcon::Information);
}

void RichEditWindow::KvGet1_Error(const QString& ErrorDescription) {
  ShowDownloadBar(false);
  // Taken and emptied before the message is shown, so nothing that runs while it is up finds the
  // old link.
  const std::string link = std::exchange(download_link_, {});
  context_.host().ShowMessage(ProgramNotDownloadedText(link, ErrorDescription.toStdString()), "",
                              MsgIcon::Exclamation);
}

void RichEditWindow::cmdCancelDownload_Click() {
  // The handle is the one given to GetURL, so this ends the program download.
  KvGet1_->CancelURL(kProgramDownloadHandle);
  ShowDownloadBar(false);
  download_link_.clear();
  lblLoadStatus_->setText("Download cancelled: nothing was saved.");
}

// Centres the bar and the Cancel button as one group. In a window 800 wide with a bar of 200 and a
// button of 76, left is (800 - 200 - 4 - 76) / 2 = 260.
void RichEditWindow::ShowDownloadBar(bool show) {
  if (show) {
    constexpr int kGap = 4;
    const int left =
        (width() - ProgBar1_->width() - kGap - cmdCancelDownload_->sizeHint().width()) / 2;
    // In a window too narrow for both, the left edge stays at 0 rather than going negative.
    ProgBar1_->move(std::max(0, left), ProgBar1_->y());
    // Reads the bar's new place, so the bar must move first. right() is the last pixel inside,
    // hence the 1: a bar from 260 to 459 puts the button at 464.
    cmdCancelDownload_->setGeometry(ProgBar1_->geometry().right() + 1 + kGap, ProgBar1_->y(),
                                    cmdCancelDownload_->sizeHint().width(), ProgBar1_->height());
    ProgBar1_->raise();
    cmdCancelDownload_->raise();
  }
  ProgBar1_->setVisible(show);
  cmdCancelDownload_->setVisible(show);
}

}  // namespace tavex
