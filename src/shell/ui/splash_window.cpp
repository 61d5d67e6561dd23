#include "shell/ui/splash_window.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScreen>

#include "components/ui/mouse_pointer.h"
#include "platform/program_folder.h"
#include "shell/program_caption.h"
#include "shell/ui/shell_host.h"
#include "shell/ui/toolbar_pictures.h"

namespace tavex {

SplashWindow::SplashWindow(ShellHost& host)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), host_(host) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("opening");
  setWindowTitle(kProgramCaption);
  setWindowIcon(ProgramIcon());
  resize(420, 250);

  logo_ = new QLabel("Tavex", this);
  logo_->setObjectName("imgLogo");
  QFont logo_font("Tahoma", 36, QFont::Bold);
  logo_->setFont(logo_font);
  logo_->setGeometry(20, 20, 380, 70);

  resources_ = new QLabel("Resources", this);
  resources_->setObjectName("lblResources0");
  resources_->setGeometry(20, 110, 380, 20);
  build_ = new QLabel("Resources", this);
  build_->setObjectName("lblResources1");
  build_->setGeometry(20, 135, 380, 20);

  // White captions, shown darker where the gradient under them is too light.
  QPalette white = palette();
  white.setColor(QPalette::WindowText, Qt::white);
  for (QLabel* label : {logo_, resources_, build_})
    label->setPalette(white);
  readable_ = new ReadableCaptions(this, [this] { return background_.Picture(); });

  progress_ = new ProgBar(this);
  progress_->setObjectName("ProgBar1");
  progress_->setGeometry(20, 190, 380, 30);
  progress_->SetBackColor(0x808000);
  progress_->SetBarColor(0x800000);
  progress_->setFont(QFont("Tahoma"));
  progress_->SetBorderStyle(4);
  progress_->SetBorderWidth(1);
  progress_->SetCaption(kProgramCaption);
  progress_->SetAddPercent(false);
  progress_->SetMin(0);
  progress_->SetMax(100);
  progress_->SetValue(0);
  connect(progress_, &ProgBar::Click, this, &QWidget::close);

  timer1_.setSingleShot(true);
  timer1_.setInterval(100);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    timer1_.stop();
    if (host_.loadMain) host_.loadMain();
  });
  timer2_.setSingleShot(true);
  timer2_.setInterval(30000);
  connect(&timer2_, &QTimer::timeout, this, [this] {
    timer2_.stop();
    close();
  });
}

void SplashWindow::Load(const QString& program_folder) {
  // 1. The program folder is the current directory.
  QDir::setCurrent(program_folder);
  // 2. The build.
  build_->setText(QString::fromStdString("Build " + ProgramVersion()));
  // 3, 4. Visible, with the hourglass for the rest of the sequence.
  show();
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  // 5. The gradient background.
  background_.GradientForm(this, 0xC0C000, 0x000000, 2, true);
  readable_->Update();
  // 6. Centred on the screen.
  if (QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  // 7, 8. One round of events so the window paints first, then the timers:
  // started before it, the load could start inside that round on a busy
  // machine, before the splash window is its host's, which would then keep it
  // on the screen for the 30 s of the second timer. A window closed in that
  // round (its close box, a window manager that closes it at once) is gone.
  const QPointer<SplashWindow> alive(this);
  QApplication::processEvents();
  if (!alive) return;
  timer1_.start();
  timer2_.start();
}

void SplashWindow::ShowAbout() {
  progress_->SetBorderStyle(6);
  QFont bold = progress_->font();
  bold.setBold(true);
  progress_->setFont(bold);
  progress_->SetCaption("OK");
  show();
  raise();
}

}  // namespace tavex
