// The main window's two toolbars: window switching and the program's commands.

#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QMenuBar>
#include <QStyle>
#include <algorithm>

#include "components/ui/band_picture.h"
#include "platform/ui/settings.h"
#include "shell/ui/main_window.h"
#include "shell/ui/toolbar_pictures.h"

namespace tavex {

namespace {

const Setting<bool> kCityNames{"Preference", "Names", true};
const Setting<bool> kToolbarTextOff{"Preference", "Toolbar Text", false};
const Setting<std::string> kCurrentFormula{"Formula", "Current", ""};

struct ToolbarButton {
  const char* tooltip;
  const char* caption;    // under the picture
  const char* menu_text;  // in the toolbar's overflow menu
  const char* window;     // the window it opens; none for a command
};

constexpr ToolbarButton kToolbar1[] = {
    {"Standings", "Standings", "Standings", "Form1"},
    {"Enter Lines", "Lines", "Enter Lines", "lines"},
    {"Predict Games", "Predict", "Predict Games", "PREDICT"},
    {"View Stats", "Statistics", "View Stats", "FORM6"},
    {"Test Formula", "Test Formula", "Test Formula", "frmTest"},
    {"Power Ratings", "Power Ratings", "Power Ratings", "Power"},
    {"Formula", "Formula", "Formula", "frmFormula"},
};

constexpr ToolbarButton kToolbar2[] = {
    {"Download and Import Stats", "Import Stats", "Import Stats", "frmDownload"},
    {"Manually Input Stats", "Input Stats", "Input Stats", "FORM2"},
    {"Other Factors", "Other Factors", "Other Factors", "INJURIES"},
    {"Predict a Single Game", "Single Game", "Single Game", "Singleg"},
    {"Set program Colors", "Program Colors", "Program Colors", nullptr},
    {"Change from City to NickName and back", "City / Name", "City / Name", nullptr},
    {"Exit Program", "  Exit  ", "Exit", nullptr},
};

constexpr int kImportButton = 0;      // of the second toolbar
constexpr int kSingleGameButton = 6;  // of the second toolbar
constexpr int kCityNameButton = 10;
constexpr int kFormulaButton = 12;  // of the first toolbar
constexpr int kBandHeight = 85;     // pixels

// A toolbar of buttons, each followed by a separator: button n is action n.
template <size_t N>
QToolBar* MakeToolbar(QWidget* parent, const char* name, const ToolbarButton (&buttons)[N],
                      int first_picture, const WindowRegistry& windows) {
  auto* toolbar = new QToolBar(parent);
  toolbar->setObjectName(name);
  // Pictures at the style's toolbar size.
  const int size = toolbar->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, toolbar);
  toolbar->setIconSize(QSize(size, size));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (size_t i = 0; i < N; ++i) {
    QAction* action = toolbar->addAction(ToolbarPicture(first_picture + static_cast<int>(i)),
                                         buttons[i].menu_text);
    action->setIconText(buttons[i].caption);
    action->setToolTip(buttons[i].tooltip);
    action->setEnabled(!buttons[i].window || windows.Has(buttons[i].window));
    toolbar->addSeparator();
  }
  return toolbar;
}

// Why a window rests while `holder`'s run is in progress; none without one.
QString RestReason(const std::string& holder) {
  if (holder.empty()) return QString();
  return QString("%1 is running; available again once it ends").arg(QString::fromStdString(holder));
}

}  // namespace

void MainWindow::BuildToolbars() {
  toolbar1_ = MakeToolbar(picture1_, "cToolbar1", kToolbar1, 0, windows_);
  toolbar2_ = MakeToolbar(picture1_, "cToolbar2", kToolbar2, 7, windows_);
  const QList<QAction*> buttons1 = toolbar1_->actions();
  const QList<QAction*> buttons2 = toolbar2_->actions();
  for (int button = 0; button < buttons1.size(); button += 2)
    connect(buttons1[button], &QAction::triggered, this,
            [this, button] { cToolbar1_ButtonClick(button); });
  for (int button = 0; button < buttons2.size(); button += 2)
    if (button != kCityNameButton)
      connect(buttons2[button], &QAction::triggered, this,
              [this, button] { cToolbar2_ButtonClick(button); });
  // The name style is the button's pressed state, shared with its menu item.
  cityName_ = buttons2[kCityNameButton];
  cityName_->setCheckable(true);
  connect(cityName_, &QAction::triggered, this, [this](bool city) { CityNameClicked(city); });
}

void MainWindow::SetUpToolbars() {
  SetToolbarCaptions(!kToolbarTextOff.get());
  // The band's background picture.
  BandPicture(state_.theme.BackgroundFile).LayUnder(picture1_);
  // The stored style of team names.
  const bool city = kCityNames.get();
  cityName_->setChecked(city);
  state_.session.CityNames = city;
}

void MainWindow::SetToolbarCaptions(bool shown) {
  for (QToolBar* toolbar : {toolbar1_, toolbar2_})
    toolbar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  // The band is 85 pixels high, or as high as its two rows of buttons need.
  picture1_->setFixedHeight(std::max(kBandHeight, picture1_->layout()->sizeHint().height()));
}

void MainWindow::SetToolbarTextOff(bool off) {
  kToolbarTextOff.set(off);
  SetToolbarCaptions(!off);
}

void MainWindow::cToolbar1_ButtonClick(int button) {
  if (button == kFormulaButton) {
    ShowFormulaEditor();
    // It opened a window of its own, not a child window of the switch: the
    // button does not stay highlighted while the editor is in front.
    if (QWidget* shown = toolbar1_->widgetForAction(toolbar1_->actions().value(button))) {
      shown->setAttribute(Qt::WA_UnderMouse, false);
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(shown, &leave);
      shown->update();
    }
  } else if (button >= 0 && button < kFormulaButton && button % 2 == 0) {
    SwitchTo(kToolbar1[button / 2].window);
  }
}

void MainWindow::cToolbar2_ButtonClick(int button) {
  switch (button) {
    case kSingleGameButton:
      // Not while a run holds the current formula: it would predict with the run's.
      if (!formula_holder_.empty()) break;
      ShowOwnedModal(kToolbar2[button / 2].window);
      break;
    case kImportButton:
      // Not while a run reads the seasons: the import would change them under it.
      if (!seasons_holder_.empty()) break;
      ShowOwnedModal(kToolbar2[button / 2].window);
      break;
    case 2:
    case 4:
      SwitchTo(kToolbar2[button / 2].window);
      break;
    case 8: {
      // The colours menu opens under its button, as a toolbar button's menu
      // does; chosen from the toolbar's overflow menu, where the pointer is.
      const QWidget* shown = toolbar2_->widgetForAction(toolbar2_->actions().value(button));
      teamList_->popup(shown && shown->isVisible() ? shown->mapToGlobal(QPoint(0, shown->height()))
                                                   : QCursor::pos());
      break;
    }
    case kCityNameButton:
      cityName_->trigger();
      break;
    case 12:
      kCurrentFormula.set(state_.session.Formula.FormulaFile);
      close();
      break;
    default:
      break;
  }
}

void MainWindow::HoldFormula(const std::string& holder) {
  formula_holder_ = holder;
  ShowWhatRests();
}

void MainWindow::HoldSeasons(const std::string& holder) {
  seasons_holder_ = holder;
  ShowWhatRests();
}

void MainWindow::ShowWhatRests() {
  for (QWidget* part : {picture1_, static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(mdi_)})
    part->setEnabled(!loading_);
  // A window button of the second toolbar: resting while `holder` runs.
  const auto rest = [this](int button, const std::string& holder) {
    const ToolbarButton& shown = kToolbar2[button / 2];
    QAction* action = toolbar2_->actions().value(button);
    if (!action) return;
    action->setEnabled(holder.empty() && windows_.Has(shown.window));
    action->setToolTip(holder.empty() ? shown.tooltip
                                      : QString("%1 (%2)").arg(shown.tooltip, RestReason(holder)));
  };
  rest(kSingleGameButton, formula_holder_);
  rest(kImportButton, seasons_holder_);
  if (formulaEditor_) {
    formulaEditor_->setEnabled(formula_holder_.empty() && !loading_);
    formulaEditor_->setToolTip(RestReason(formula_holder_));
  }
}

void MainWindow::CityNameClicked(bool city) {
  state_.session.CityNames = city;
  kCityNames.set(city);
  RefreshActiveChild(true);
}

}  // namespace tavex
