#include "shell/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "components/twips.h"
#include "components/ui/mouse_pointer.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "shell/exception_filter.h"
#include "shell/program_caption.h"
#include "shell/ui/help_viewer.h"

namespace tavex {

namespace {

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

// The item that shows a menu captioned with a leading backspace at the right
// end of the menu bar: the menu itself, or, for a menu without items, a
// command that triggers the menu's own action.
QAction* RightHandItem(QMenu* menu) {
  auto* item = menu->findChild<QAction*>("rightHandItem", Qt::FindDirectChildrenOnly);
  if (item) return item;
  item = new QAction(menu->title().mid(1), menu);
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
  BuildToolbars();
  auto* rows = new QGridLayout(picture1_);
  rows->setContentsMargins(2, 0, 2, 0);
  rows->setVerticalSpacing(0);
  rows->addWidget(cboYears_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(toolbar2_, 0, 1);
  rows->addWidget(cboWeek_, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(toolbar1_, 1, 1);
  rows->setColumnStretch(1, 1);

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
  emit activeChildChanged(child);
}

void MainWindow::Load() {
  // 1. The processor-exception handler: reports through this program's own message box.
  InstallExceptionFilter(
      {QCoreApplication::applicationFilePath().toStdString(), "--report-exception"});
  // 4. The stored colour theme.
  SetTheme(state_.theme.ThemeName);
  // 6. The help file.
  SetHelpFile(*this, state_.session.ProgramFolder.string());
  // 7. The size: the screen's width, height = width / 1.33, kept on the screen.
  SizeToScreen();
  // 8. The background picture.
  ChooseBackgroundFile();
  // 9, 11. Starting up; the seasons found on disk.
  state_.StartingUp = true;
  FillYears();
  // 12. The toolbars' captions, background and name style.
  SetUpToolbars();
  if (cboYears_->count() == 0) {
    host_.ShowMessage("No season file was found in the program folder " +
                          state_.session.ProgramFolder.string() + ".",
                      "", MsgIcon::Exclamation);
    return;
  }
  // 13. The newest season, loaded while the splash window shows the progress.
  cboYears_->setCurrentIndex(cboYears_->count() - 1);
  cboYears_Click();
  // 14. The newest year.
  state_.LatestYear = static_cast<int16_t>(cboYears_->itemText(cboYears_->count() - 1).toInt());
  // 15. The colours menu.
  BuildTeamListMenu();
  // 16, 17. The Standings window, painted with the theme.
  SwitchTo("Form1");
  UpDateBackground("");
}

void MainWindow::FillYears() {
  cboYears_->clear();
  for (int year = 1984; year <= 2001; ++year)
    if (FileExists(SeasonFilePath(state_.session.ProgramFolder, year).string()))
      cboYears_->addItem(QString::number(year));
}

void MainWindow::SizeToScreen() {
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const int width = screen->geometry().width();
  const int height = static_cast<int>(width / 1.33);
  resize(std::min(width, available.width()), std::min(height, available.height()));
  move(available.topLeft());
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
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  // 1. The year: the last four characters of the year box's text.
  const QString text = cboYears_->currentText();
  if (text.size() > 3)
    state_.session.Arrays.CurrentYear = static_cast<int16_t>(text.right(4).toInt());
  // 2 - 4. Load the seasons into the arrays and the week box.
  host_.BeginLoad();
  const rt::CivilDate today = state_.today ? state_.today() : SystemToday();
  LoadArray(state_.session, GetYearsToLoad(state_.session.ProgramFolder), host_, today);
  loading_ = false;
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
  week = static_cast<float>(selected);
  RefreshActiveChild(true);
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
  if (!windows_.Has(name)) return nullptr;
  ChildWindow* active = activeChild();
  if (active && active->windowName().compare(name, Qt::CaseInsensitive) == 0) return active;

  // Load the chosen window, then unload every other child window.
  ChildWindow* chosen = nullptr;
  for (ChildWindow* child : childWindows())
    if (child->windowName().compare(name, Qt::CaseInsensitive) == 0) chosen = child;
  if (!chosen) {
    chosen = windows_.MakeChild(name, *this);
    if (!chosen) return nullptr;
    QMdiSubWindow* sub = mdi_->addSubWindow(chosen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
  }
  mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(chosen->parentWidget()));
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
  if (auto* editor = dynamic_cast<FormulaEditorValues*>(formulaEditor_.data()))
    editor->GetFormulaSettings();
}

void MainWindow::HideFormulaEditor() {
  if (formulaEditor_) formulaEditor_->hide();
}

QWidget* MainWindow::FormulaEditor(bool load) {
  if (formulaEditor_ || !load) return formulaEditor_;
  formulaEditor_ = windows_.MakeWindow(kFormulaEditorName, *this);
  if (!formulaEditor_) return nullptr;
  formulaEditor_->setObjectName(kFormulaEditorName);
  formulaEditor_->setParent(this, formulaEditor_->windowFlags() | Qt::Window);
  return formulaEditor_;
}

void MainWindow::ShowFormulaEditor() {
  QWidget* editor = FormulaEditor(true);
  if (!editor) return;
  // 7785 by 3735 twips, centred over the main window.
  editor->resize(7785 / kTwipsPerPixel, 3735 / kTwipsPerPixel);
  editor->move(x() + width() / 2 - editor->width() / 2, y() + height() / 2 - editor->height() / 2);
  editor->show();
}

void MainWindow::ShowOwnedModal(const QString& name) {
  QWidget* window = windows_.MakeWindow(name, *this);
  if (!window) return;
  window->setParent(this, window->windowFlags() | Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->exec();
  else
    window->show();
}

void MainWindow::RefreshActiveChild(bool force) {
  // 1, 2. The formula editor's values, then pending events.
  GetFormulaSettings();
  host_.PumpEvents();
  // 3, 4. The active child window, unless it asks to be refreshed only when forced.
  ChildWindow* child = activeChild();
  if (!child) return;
  if (!child->traits().refreshOnlyWhenForced || force) child->refresh();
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
  setWindowTitle(child ? QString("%1 - [%2]").arg(kMainCaption, child->title()) : kMainCaption);
}

void MainWindow::ShowMenusOf(ChildWindow* child) {
  menuBar()->clear();
  const QList<QMenu*> menus = child ? child->menus() : QList<QMenu*>{};
  if (menus.isEmpty()) {
    menuBar()->addMenu(mnuFile_);
    return;
  }
  // A caption that starts with a backspace (character 8) places its menu at
  // the right end of the bar.
  bool right = false;
  for (QMenu* menu : menus) {
    if (!menu->title().startsWith(QChar(8))) {
      menuBar()->addMenu(menu);
      continue;
    }
    if (!right) menuBar()->addSeparator();
    right = true;
    menuBar()->addAction(RightHandItem(menu));
  }
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) state_.StartingUp = false;
  QMainWindow::changeEvent(event);
}

void MainWindow::ShowHelp() {
  ChildWindow* child = activeChild();
  ShowHelpFile(child ? child->title().toStdString() : std::string());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The shutdown: no exception handler, no help, every other window unloaded.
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
