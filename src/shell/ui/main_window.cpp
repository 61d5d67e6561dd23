#include "shell/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "components/twips.h"
#include "components/ui/mouse_pointer.h"
#include "components/ui/readable_text.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/typed_text.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "shell/exception_filter.h"
#include "shell/program_caption.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/toolbar_pictures.h"

namespace tavex {

namespace {

// Puts a child's frame back to maximised whenever something restores or
// minimises it (a double click on its title, a keyboard command).
class KeepMaximised : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* frame = static_cast<QWidget*>(watched);
      if (!frame->isMaximized() && frame->isVisible())
        QTimer::singleShot(0, frame, [frame] {
          // Only the active child: the area restores a child that another
          // replaces, and maximising it back would restore the new one.
          auto* sub = qobject_cast<QMdiSubWindow*>(frame);
          if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
          if (!frame->isMaximized()) frame->showMaximized();
        });
    }
    return false;
  }
};

constexpr const char* kMainCaption = kProgramCaption;
constexpr const char* kFormulaEditorName = "frmFormula";

// The menu bar's style: the items after a separator stand at its right end.
class RightHandMenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The item that shows a menu at the right end of the menu bar: the menu
// itself, or, for a menu without items, a command that triggers the menu's
// own action.
QAction* RightHandItem(QMenu* menu) {
  auto* item = menu->findChild<QAction*>("rightHandItem", Qt::FindDirectChildrenOnly);
  if (item) return item;
  item = new QAction(menu->title(), menu);
  item->setObjectName("rightHandItem");
  if (menu->isEmpty())
    QObject::connect(item, &QAction::triggered, menu, [menu] { menu->menuAction()->trigger(); });
  else
    item->setMenu(menu);
  return item;
}

}  // namespace

MainWindow::MainWindow(AppState& state, ShellHost& host, const WindowRegistry& windows)
    : state_(state), host_(host), windows_(windows) {
  setWindowTitle(kMainCaption);
  setWindowIcon(ProgramIcon());
  // Selected text in every window reads over the desktop's selection colour.
  if (QPalette colours = QApplication::palette(); MakeSelectionReadable(colours))
    QApplication::setPalette(colours);
  mdi_ = new QMdiArea(this);
  mdi_->setViewMode(QMdiArea::SubWindowView);
  activation_ = connect(mdi_, &QMdiArea::subWindowActivated, this,
                        [this](QMdiSubWindow*) { ActiveChildChanged(); });

  // The band above the child windows: the year box and the second toolbar on
  // the first row, the week box and the first toolbar on the second.
  picture1_ = new QWidget(this);
  picture1_->setObjectName("picture1");
  cboYears_ = new QComboBox(picture1_);
  cboYears_->setObjectName("cboYears");
  cboYears_->setFont(QFont("Tahoma"));
  cboYears_->setMinimumContentsLength(6);
  cboWeek_ = new QComboBox(picture1_);
  cboWeek_->setObjectName("cboWeek");
  cboWeek_->setFont(QFont("Tahoma"));
  cboWeek_->setMinimumContentsLength(14);
  formulaName_ = new QLabel(picture1_);
  formulaName_->setObjectName("formulaName");
  formulaName_->hide();
  BuildToolbars();
  auto* rows = new QGridLayout(picture1_);
  rows->setContentsMargins(2, 0, 2, 0);
  rows->setVerticalSpacing(0);
  rows->addWidget(cboYears_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(toolbar2_, 0, 1, 1, 2);
  rows->addWidget(cboWeek_, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(formulaName_, 1, 1, Qt::AlignVCenter);
  rows->addWidget(toolbar1_, 1, 2);
  rows->setColumnStretch(2, 1);

  auto* frame = new QWidget(this);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(picture1_);
  column->addWidget(mdi_, 1);
  setCentralWidget(frame);

  connect(cboYears_, qOverload<int>(&QComboBox::activated), this, [this] { cboYears_Click(); });
  connect(cboWeek_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    if (!filling_weeks_) cboWeek_Click();
  });

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { ShowHelp(); });
  help->setContext(Qt::ApplicationShortcut);

  mnuFile_ = new QMenu("File", this);
  mnuFile_->setObjectName("mnuFile");
  teamList_ = new QMenu("Team List", this);
  teamList_->setObjectName("Team List");
  auto* menuStyle = new RightHandMenuStyle(QStyleFactory::create(QApplication::style()->name()));
  menuStyle->setParent(menuBar());
  menuBar()->setStyle(menuStyle);
  ShowMenusOf(nullptr);
}

MainWindow::~MainWindow() {
  disconnect(activation_);
  UnloadChildren();
  RemoveExceptionFilter();
}

void MainWindow::ActiveChildChanged() {
  ChildWindow* child = activeChild();
  ShowMenusOf(child);
  UpdateTitle();
  if (child) child->BecameActive();
}

namespace {

// What a user can do about a program folder that cannot be written.
constexpr char kMakeTheFolderWritable[] =
    "Make it writable, or set TAVEX_HOME to a folder you can write to, and start the program "
    "again.";

}  // namespace

void MainWindow::Load() {
  // 1. The processor-exception handler: reports through this program's own message box.
  InstallExceptionFilter(
      {QCoreApplication::applicationFilePath().toStdString(), "--report-exception"});
  // 4. The stored colour theme.
  SetTheme(state_.theme.ThemeName);
  // 6. The help file.
  SetHelpFile(*this, state_.session.ProgramFolder.string());
  // 7. The size: the screen's width, height = width / 1.33, kept on the screen.
  // It is final once the window manager has framed or maximised the window.
  awaiting_size_ = true;
  StartFitting();
  SizeToScreen(true);
  // 8. The background picture.
  ChooseBackgroundFile();
  // 9, 11. Starting up; the seasons found on disk.
  state_.StartingUp = true;
  FillYears();
  // 12. The toolbars' captions, background and name style.
  SetUpToolbars();
  if (cboYears_->count() == 0) {
    // No season to load: say why, and the splash window goes.
    const std::string folder = state_.session.ProgramFolder.string();
    host_.UnloadSplash();
    if (!FolderIsWritable(state_.session.ProgramFolder))
      host_.ShowMessage("The program folder " + folder +
                            " cannot be written, so the seasons could not be copied into it. " +
                            kMakeTheFolderWritable,
                        "", MsgIcon::Critical);
    else
      host_.ShowMessage("No season file was found in the program folder " + folder + ".", "",
                        MsgIcon::Exclamation);
    return;
  }
  // 13. The newest season, loaded while the splash window shows the progress.
  cboYears_->setCurrentIndex(cboYears_->count() - 1);
  cboYears_Click();
  // Closed during the load, which lets events run: nothing more to load.
  if (closed_) return;
  // 14. The newest year.
  state_.LatestYear = static_cast<int16_t>(cboYears_->itemText(cboYears_->count() - 1).toInt());
  // 15. The colours menu.
  BuildTeamListMenu();
  // 16, 17. The Standings window, painted with the theme.
  SwitchTo("Form1");
  UpDateBackground("");
  // A program folder that cannot be written is named at the start, over the
  // window once it shows, not first at a save.
  if (!FolderIsWritable(state_.session.ProgramFolder))
    QTimer::singleShot(0, this, [this] {
      host_.ShowMessage("The program folder " + state_.session.ProgramFolder.string() +
                            " cannot be written: the seasons can be viewed, but nothing can be "
                            "saved, imported or downloaded. " +
                            kMakeTheFolderWritable,
                        "", MsgIcon::Exclamation);
    });
}

void MainWindow::FillYears() {
  cboYears_->clear();
  for (int year = 1984; year <= 2001; ++year)
    if (FileExists(SeasonFilePath(state_.session.ProgramFolder, year).string()))
      cboYears_->addItem(QString::number(year));
}

void MainWindow::ChooseBackgroundFile() {
  QScreen* screen = QApplication::primaryScreen();
  const double colours = screen ? std::pow(2.0, screen->depth()) : 16777216.0;
  state_.theme.BackgroundFile =
      (state_.session.ProgramFolder / "images" / (colours < 256 ? "bground1.bmp" : "bground.bmp"))
          .string();
}

void MainWindow::cboYears_Click() {
  // A year chosen while a load lets events run waits for that load.
  if (loading_) return;
  loading_ = true;
  // The load lets events run (its progress, its messages): meanwhile the
  // commands and windows rest, so that no click acts on a season half loaded.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  ShowWhatRests();
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  // The active window's work over the seasons now loaded ends first.
  if (ChildWindow* child = activeChild()) child->SeasonChanging();
  // 1. The year: the last four characters of the year box's text.
  const QString text = cboYears_->currentText();
  if (text.size() > 3)
    state_.session.Arrays.CurrentYear = static_cast<int16_t>(text.right(4).toInt());
  // 2 - 4. Load the seasons into the arrays and the week box.
  host_.BeginLoad();
  const rt::CivilDate today = state_.today ? state_.today() : SystemToday();
  try {
    LoadArray(state_.session, GetYearsToLoad(state_.session.ProgramFolder), host_, today);
  } catch (...) {
    // Memory that ran out in the load: the commands come back.
    loading_ = false;
    ShowWhatRests();
    throw;
  }
  loading_ = false;
  ShowWhatRests();
  // The box the user chose the year with has the keyboard back.
  const QWidget* now = QApplication::focusWidget();
  if (focused && isAncestorOf(focused) && (!now || isAncestorOf(now))) focused->setFocus();
  FillWeeks();
  // 5, 6. Select the default week, or the first week when that selects nothing.
  const int wanted =
      static_cast<int>(rt::RoundHalfEven(state_.session.Formula.FormulaParams[fpCurrentWeek])) - 1;
  filling_weeks_ = true;
  cboWeek_->setCurrentIndex(wanted >= 0 && wanted < cboWeek_->count() ? wanted : -1);
  filling_weeks_ = false;
  if (cboWeek_->currentIndex() < 0 && cboWeek_->count() > 0) {
    cboWeek_->setCurrentIndex(0);  // stores the week and refreshes through the week box
    return;
  }
  state_.LatestYear = static_cast<int16_t>(
      cboYears_->count() > 0 ? cboYears_->itemText(cboYears_->count() - 1).toInt() : 0);
  RefreshActiveChild(true);
}

void MainWindow::FillWeeks() {
  filling_weeks_ = true;
  cboWeek_->clear();
  for (const std::string& label : state_.session.Arrays.WeekLabels)
    cboWeek_->addItem(QString::fromStdString(label));
  filling_weeks_ = false;
}

void MainWindow::cboWeek_Click() {
  const int selected = cboWeek_->currentIndex() + 1;
  float& week = state_.session.Formula.FormulaParams[fpCurrentWeek];
  if (selected == static_cast<int>(rt::RoundHalfEven(week))) return;
  // A run that holds the current formula keeps its week: the refresh after
  // it takes the week from this box.
  if (formula_holder_.empty()) week = static_cast<float>(selected);
  RefreshActiveChild(true);
}

bool MainWindow::SelectWeek(int week) {
  if (week < 1 || week > cboWeek_->count()) return false;
  cboWeek_->setCurrentIndex(week - 1);  // stores the week and refreshes through the week box
  return true;
}

ChildWindow* MainWindow::activeChild() const {
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  if (!sub && !mdi_->subWindowList().isEmpty()) sub = mdi_->subWindowList().last();
  auto* child = sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
  return child && !child->unloaded() ? child : nullptr;
}

QList<ChildWindow*> MainWindow::childWindows() const {
  QList<ChildWindow*> children;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (auto* child = qobject_cast<ChildWindow*>(sub->widget()); child && !child->unloaded())
      children.push_back(child);
  return children;
}

ChildWindow* MainWindow::SwitchTo(const QString& name) {
  // Closed, the main window loads no window, also from a handler that let
  // the close come (a load, a run).
  if (closed_ || !windows_.Has(name)) return nullptr;
  ChildWindow* active = activeChild();
  if (active && active->windowName().compare(name, Qt::CaseInsensitive) == 0) return active;

  // Load the chosen window, then unload every other child window; the active
  // one's work ends before the chosen one computes.
  if (active) active->SwitchingAway();
  ChildWindow* chosen = nullptr;
  for (ChildWindow* child : childWindows())
    if (child->windowName().compare(name, Qt::CaseInsensitive) == 0) chosen = child;
  if (!chosen) {
    chosen = windows_.MakeChild(name, *this);
    if (!chosen) return nullptr;
    if (closed_) {
      chosen->Unload();
      return nullptr;
    }
    // Maximised for good: a title and a close box, no restore or minimise box.
    QMdiSubWindow* sub =
        mdi_->addSubWindow(chosen, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(new KeepMaximised(sub));
    sub->showMaximized();
  }
  // Shown and activated, a window may let events run in its activation, and
  // the main window close meanwhile: it has unloaded every window then.
  if (closed_) return nullptr;
  mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(chosen->parentWidget()));
  if (closed_) return nullptr;
  UpDateBackground("");
  for (ChildWindow* child : childWindows())
    if (child != chosen) child->Unload();
  ShowMenusOf(chosen);
  UpdateTitle();
  return chosen;
}

QPoint MainWindow::bandOrigin() const {
  return picture1_->mapTo(this, QPoint(0, 0));
}

std::string MainWindow::selectedWeekLabel() const {
  return cboWeek_->currentText().toStdString();
}

rt::CivilDate MainWindow::today() const {
  return state_.today ? state_.today() : SystemToday();
}

void MainWindow::GetFormulaSettings() {
  if (FormulaEditorValues* editor = formulaEditor()) editor->GetFormulaSettings();
}

bool MainWindow::TakeEditorFormula() {
  // Only a loaded editor can hold a box without a number: a new one shows a
  // formula file's numbers.
  if (auto* editor = dynamic_cast<FormulaEditorValues*>(formulaEditor_.data());
      editor && editor->RefusesRun()) {
    // The box to fix, unless a modal window (Single Game) keeps the editor out of reach.
    if (!QApplication::activeModalWidget() && formulaEditor_->isEnabled()) {
      ShowFormulaEditor();
      editor->FocusRefusedBox();
    }
    return false;
  }
  if (formula_holder_.empty()) GetFormulaSettings();
  return true;
}

FormulaEditorValues* MainWindow::formulaEditor() {
  return dynamic_cast<FormulaEditorValues*>(FormulaEditor(true));
}

void MainWindow::ShowFormulaName(const std::string& name) {
  // A character that does not show, or turns the text around, by its code.
  formulaName_->setText(QString::fromStdString(VisibleText(name)));
  formulaName_->setVisible(!name.empty());
}

void MainWindow::HideFormulaEditor() {
  if (formulaEditor_) formulaEditor_->hide();
}

QWidget* MainWindow::FormulaEditor(bool load) {
  if (formulaEditor_ || !load) return formulaEditor_;
  formulaEditor_ = windows_.MakeWindow(kFormulaEditorName, *this);
  if (!formulaEditor_) return nullptr;
  formulaEditor_->setObjectName(kFormulaEditorName);
  // Owned by the main window: a window the window manager keeps above it.
  formulaEditor_->setParent(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint);
  ShowWhatRests();
  // Known before its load runs: the refresh that the load starts copies from
  // this editor instead of building a second one.
  if (auto* values = dynamic_cast<FormulaEditorValues*>(formulaEditor_.data())) values->Form_Load();
  return formulaEditor_;
}

void MainWindow::ShowFormulaEditor() {
  QWidget* editor = FormulaEditor(true);
  if (!editor) return;
  // 7785 by 3735 twips, centred over the main window.
  editor->resize(7785 / kTwipsPerPixel, 3735 / kTwipsPerPixel);
  editor->move(x() + width() / 2 - editor->width() / 2, y() + height() / 2 - editor->height() / 2);
  editor->show();
  editor->raise();
  editor->activateWindow();
}

void MainWindow::ShowOwnedModal(const QString& name) {
  QWidget* window = windows_.MakeWindow(name, *this);
  if (!window) return;
  window->setParent(this, window->windowFlags() | Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  auto* dialog = qobject_cast<QDialog*>(window);
  if (!dialog) {
    window->show();
    return;
  }
  // While it is shown, the program's messages stand over it.
  const OwnedBoxes boxes(host_, dialog);
  dialog->exec();
}

void MainWindow::ShowAbout() {
  if (SplashWindow* splash = host_.LoadSplash()) splash->ShowAbout();
}

void MainWindow::RefreshActiveChild(bool force) {
  // 1, 2. The formula editor's values, then pending events. A run that holds
  // the current formula keeps it: its window's refresh waits for its end.
  if (formula_holder_.empty()) GetFormulaSettings();
  host_.PumpEvents();
  // 3, 4. The active child window, unless it asks to be refreshed only when forced.
  ChildWindow* child = activeChild();
  if (!child) return;
  if (!child->traits().refreshOnlyWhenForced || force) child->refresh();
}

bool MainWindow::SettlePendingEdits(const std::string& work) {
  for (ChildWindow* child : childWindows())
    if (!child->unloaded() && !child->SettlePendingEdit(work)) return false;
  return true;
}

void MainWindow::UnloadAllForms() {
  QList<ChildWindow*> listed;
  for (ChildWindow* child : childWindows())
    if (child->traits().unloadPosition > 0) listed.push_back(child);
  std::stable_sort(listed.begin(), listed.end(), [](ChildWindow* a, ChildWindow* b) {
    return a->traits().unloadPosition < b->traits().unloadPosition;
  });
  for (ChildWindow* child : listed)
    child->Unload();
  host_.UnloadSplash();
  close();
}

void MainWindow::UnloadChildren() {
  for (ChildWindow* child : childWindows())
    child->Unload();
}

void MainWindow::UpdateTitle() {
  ChildWindow* child = activeChild();
  const QString title =
      child ? QString("%1 - [%2]").arg(kMainCaption, child->title()) : QString(kMainCaption);
  if (windowTitle() == title) return;
  setting_title_ = true;
  setWindowTitle(title);
  setting_title_ = false;
}

void MainWindow::ShowMenusOf(ChildWindow* child) {
  menuBar()->clear();
  const QList<QMenu*> menus = child ? child->MenuBarMenus() : QList<QMenu*>{};
  if (menus.isEmpty()) {
    menuBar()->addMenu(mnuFile_);
    return;
  }
  // The window's Help menu stands at the right end of the bar, after a separator.
  QMenu* help = child->helpMenu();
  for (QMenu* menu : menus)
    if (menu != help) menuBar()->addMenu(menu);
  if (help) {
    menuBar()->addSeparator();
    menuBar()->addAction(RightHandItem(help));
  }
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !FrameEvents::Tells())
    QMetaObject::invokeMethod(
        this, [this] { FollowFrame(); }, Qt::QueuedConnection);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) state_.StartingUp = false;
  // A maximised child window appends its own title to the one it finds; the
  // title names the active child once.
  if (event->type() == QEvent::WindowTitleChange && !setting_title_ && mdi_) UpdateTitle();
  QMainWindow::changeEvent(event);
}

void MainWindow::ShowHelp() {
  if (formulaEditor_ && formulaEditor_->isActiveWindow()) {
    ShowHelpFile(formulaEditor_->windowTitle().toStdString());
    return;
  }
  ChildWindow* child = activeChild();
  ShowHelpFile(child ? child->title().toStdString() : std::string());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // First the windows that stand modal over it (the document viewer, a
  // question) close, newest first, asking what they ask: one kept open (its
  // question answered Cancel) refuses the close, nothing unloaded. Only a
  // close from elsewhere than the window's own close box, which they block,
  // finds one open (its native window destroyed by another program).
  for (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this;) {
    const QPointer<QWidget> window = modal;
    if (!window->close() && window && window->isVisible()) return event->ignore();
    modal = QApplication::activeModalWidget();
    if (modal == window) return event->ignore();
  }
  // The shutdown: no exception handler, no help, every other window unloaded.
  // A close that comes while a handler lets events run (a load, a run, the
  // wait cursor) ends that work the way a switch does: the windows unload at
  // once and go when the handler returns, and nothing loads any more.
  closed_ = true;
  disconnect(activation_);
  RemoveExceptionFilter();
  CloseHelp();
  UnloadChildren();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->close();
  event->accept();
  emit closed();
}

}  // namespace tavex
