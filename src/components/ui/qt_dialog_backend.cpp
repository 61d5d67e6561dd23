/*
 * Runs the file, colour and font dialogs on records, and tells where windows and the screen lie.
 * Each dialog is filled from its record, given a QtDialogHook, run with exec() and closed off with
 * Finish(), which may throw what the hook threw. Only then is an accepted choice written into the
 * record; a cancelled dialog returns 0, though the colour dialog still hands back its custom
 * colours. The window functions allow for a frame Qt does not know yet, through FrameKnown and
 * FrameMargins.
 */
#include "components/ui/qt_dialog_backend.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "components/dialog_hook.h"
#include "components/g_common_dialog.h"
#include "components/ui/qt_dialog_hook.h"
#include "platform/colors.h"
#include "platform/ui/file_name_items.h"

namespace tavex {

namespace {

QWidget* Owner(DialogOwner owner) {
  return static_cast<QWidget*>(owner);
}

// Right and bottom lie one past the last pixel: left 10 and width 100 give 110, where
// QRect::right() would give 109.
DialogRect RectOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Whether Qt knows a window's frame: the window manager has framed it (or
// the platform has no window manager).
bool FrameKnown(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return (handle && handle->isExposed()) || window->frameGeometry() != window->geometry();
}

// A window's frame; for a window about to show, whose frame Qt does not know
// yet, that of its owner's window or of another framed window (none without
// one).
QMargins FrameMargins(const QWidget* window) {
  const auto margins = [](const QWidget* framed) {
    const QRect frame = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
  };
  if (FrameKnown(window)) return margins(window);
  // The order matters: the owner's window is tried before the other top-level windows, and hidden
  // or still unframed ones are passed over.
  QList<const QWidget*> others;
  if (window->parentWidget()) others << window->parentWidget()->window();
  for (const QWidget* other : QApplication::topLevelWidgets())
    others << other;
  for (const QWidget* other : others)
    if (other != window && other->isVisible() && FrameKnown(other)) return margins(other);
  return {};
}

// A file dialog that asks before it takes the user's OK.
class ConfirmingFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  // False keeps the dialog open.
  std::function<bool()> confirm;

  void done(int result) override {
    if (result == QDialog::Accepted && confirm && !confirm()) return;
    QFileDialog::done(result);
  }
};

// The file dialog's own signals as the hook's notifications: another file
// selected, another folder open (each folder once), another filter, and OK.
void HookFileDialog(ConfirmingFileDialog& dialog, QtDialogHook& hook) {
  if (!hook.active()) return;
  QObject::connect(&dialog, &QFileDialog::currentChanged, &hook, [&hook](const QString& path) {
    if (!path.isEmpty()) hook.Notify(kCdnSelChange);
  });
  // The model is a child of Qt's own file dialog widget, so the non-native option must already be
  // set; without a model no folder change is told.
  if (auto* model = dialog.findChild<QFileSystemModel*>()) {
    auto folder = std::make_shared<QString>(dialog.directory().absolutePath());
    QObject::connect(model, &QFileSystemModel::rootPathChanged, &hook,
                     [&hook, folder](const QString& path) {
                       if (QDir(path).absolutePath() == *folder) return;
                       *folder = QDir(path).absolutePath();
                       hook.Notify(kCdnFolderChange);
                     });
  }
  QObject::connect(&dialog, &QFileDialog::filterSelected, &hook,
                   [&hook] { hook.Notify(kCdnTypeChange); });
  // A nonzero answer keeps the dialog open. If the hook throws, Notify gives 0 and OK goes
  // through, but Finish rethrows before the result is used.
  dialog.confirm = [&hook] { return hook.Notify(kCdnFileOk) == 0; };
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QColor ToQColor(uint32_t value) {
  const ColorRgb rgb = ColorComponents(value);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

uint32_t FromQColor(const QColor& color) {
  return ColorValue(color.red(), color.green(), color.blue());
}

// "Text files (*.txt)" for each description NUL pattern pair of the filter.
QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  for (int n = 1;; ++n) {
    const std::string pair = ListItem(filter, n);
    if (pair.empty()) break;
    // "Images", NUL, "*.png;*.jpg" becomes "Images (*.png *.jpg)". Without a NUL, npos + 1 wraps
    // to 0 and the whole item serves as both description and pattern.
    const size_t nul = pair.find('\0');
    QString patterns = Text(pair.substr(nul + 1));
    patterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(Text(pair.substr(0, nul)), patterns.simplified());
  }
  return filters;
}

int RunFileDialog(FileDialogRecord& record, bool save) {
  ConfirmingFileDialog dialog(Owner(record.Owner), Text(record.Title), Text(record.InitialDir));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Names in the folder's lists show a character that does not show by its
  // code; the dialog still acts on the names themselves.
  dialog.setItemDelegate(new VisibleTextDelegate(&dialog));
  const QStringList filters = NameFilters(record.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1; with three filters 0 becomes 1 and 9 becomes 3.
    const int index = std::clamp(record.FilterIndex, 1, static_cast<int32_t>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!record.DefaultExt.empty()) dialog.setDefaultSuffix(Text(record.DefaultExt));
  const bool multi = (record.Flags & kOfnAllowMultiSelect) != 0;
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (record.Flags & kOfnOverwritePrompt) == 0);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multi                                     ? QFileDialog::ExistingFiles
                       : (record.Flags & kOfnFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
  }
  const std::string proposed = StripNull(record.File);
  if (!proposed.empty()) dialog.selectFile(Text(proposed));
  // Made after the dialog so that it is destroyed first: it is the dialog's child, and the dialog
  // would otherwise delete an object on the stack. Connecting only now also keeps the set-up above
  // from notifying the hook.
  QtDialogHook hook(dialog, record.Hook);
  HookFileDialog(dialog, hook);
  const int result = dialog.exec();
  hook.Finish();
  if (result != QDialog::Accepted) return 0;

  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return 0;
  // Back to counting from 1; a selected filter that is not in the list gives -1 + 1 = 0.
  if (!filters.isEmpty())
    record.FilterIndex = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  record.Flags &= ~kOfnReadOnly;
  record.FileTitle = QFileInfo(files.first()).fileName().toStdString();
  if (!multi) {
    record.File = files.first().toStdString();
    return 1;
  }
  // Built by count, since the literal "\0" would convert to an empty string.
  const std::string nul(1, '\0');
  if (files.size() == 1) {
    record.File = files.first().toStdString() + nul + nul;
    return 1;
  }
  // Several files are taken to share one folder: /d/a.txt and /d/b.txt give /d, NUL, a.txt, NUL,
  // b.txt, NUL, NUL.
  record.File = QFileInfo(files.first()).absolutePath().toStdString() + nul;
  for (const QString& file : files)
    record.File += QFileInfo(file).fileName().toStdString() + nul;
  record.File += nul;
  return 1;
}

}  // namespace

int QtDialogBackend::GetOpenFileName(FileDialogRecord& record) {
  return RunFileDialog(record, false);
}

int QtDialogBackend::GetSaveFileName(FileDialogRecord& record) {
  return RunFileDialog(record, true);
}

int QtDialogBackend::ChooseColor(ColorDialogRecord& record) {
  // Qt holds custom colours for the whole program, not for one dialog, so they are loaded before
  // the dialog and read back after it, even on cancel.
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(i, ToQColor(record.CustColors[i]));
  QColorDialog dialog(Owner(record.Owner));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Without the flag, or with all bits set, Qt's own starting colour stands.
  if ((record.Flags & kCcRgbInit) != 0 && record.RgbResult != 0xFFFFFFFFu)
    dialog.setCurrentColor(ToQColor(record.RgbResult));
  QtDialogHook hook(dialog, record.Hook);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  hook.Finish();
  for (int i = 0; i < 16; ++i)
    record.CustColors[i] = FromQColor(QColorDialog::customColor(i));
  if (!accepted) return 0;
  record.RgbResult = FromQColor(dialog.selectedColor());
  return 1;
}

int QtDialogBackend::ChooseFont(FontDialogRecord& record) {
  QFont initial(Text(record.Font.Name));
  if (record.Font.Size > 0) initial.setPointSizeF(record.Font.Size);
  initial.setBold(record.Font.Bold);
  initial.setItalic(record.Font.Italic);
  initial.setUnderline(record.Font.Underline);
  initial.setStrikeOut(record.Font.Strikethrough);
  QFontDialog dialog(initial, Owner(record.Owner));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  QtDialogHook hook(dialog, record.Hook);
  const int result = dialog.exec();
  hook.Finish();
  if (result != QDialog::Accepted) return 0;
  const QFont chosen = dialog.selectedFont();
  double size = chosen.pointSizeF();
  // The dialog is not told the limits, so the size is forced into them here: with 8 and 72, 96
  // becomes 72. A limit of 0 is ignored, and the maximum wins if the two cross.
  if ((record.Flags & kCfLimitSize) != 0) {
    if (record.MinSize > 0) size = std::max<double>(size, record.MinSize);
    if (record.MaxSize > 0) size = std::min<double>(size, record.MaxSize);
  }
  record.Font.Name = chosen.family().toStdString();
  record.Font.Size = size;
  record.Font.Bold = chosen.bold();
  // Only two weights come back: a demi-bold font counts as bold and gives 700.
  record.Font.Weight = chosen.bold() ? 700 : 400;
  record.Font.Italic = chosen.italic();
  record.Font.Underline = chosen.underline();
  record.Font.Strikethrough = chosen.strikeOut();
  return 1;
}

DialogWindow QtDialogBackend::DialogFrame(DialogWindow window) {
  return window ? static_cast<QWidget*>(window)->window() : nullptr;
}

std::optional<DialogRect> QtDialogBackend::WindowRect(DialogWindow window) {
  if (!window) return std::nullopt;
  const auto* widget = static_cast<QWidget*>(window);
  // A child's geometry is relative to its parent, so its corner is mapped to the screen.
  if (!widget->isWindow()) return RectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  return RectOf(widget->geometry().marginsAdded(FrameMargins(widget)));
}

void QtDialogBackend::MoveWindow(DialogWindow window, int32_t x, int32_t y) {
  if (!window) return;
  auto* widget = static_cast<QWidget*>(window);
  // move() on a framed window places the frame's corner; on a child it counts from the parent.
  if (!widget->isWindow() || FrameKnown(widget)) {
    widget->move(x, y);
    return;
  }
  // Qt places the inside of a window whose frame it does not know yet.
  const QMargins frame = FrameMargins(widget);
  // With a frame 4 wide on the left and 30 high at the top, a move to 100, 200 puts the inside at
  // 104, 230 and so the frame's corner at 100, 200.
  widget->move(x + frame.left(), y + frame.top());
}

std::optional<DialogRect> QtDialogBackend::WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return RectOf(screen->availableGeometry());
}

DialogRect QtDialogBackend::ScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? RectOf(screen->geometry()) : DialogRect{};
}

void InstallQtDialogBackend() {
  // Static because the installed pointer must stay valid after this returns; a second call
  // installs the same object.
  static QtDialogBackend backend;
  InstallDialogBackend(&backend);
}

}  // namespace tavex
