#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// Plays the user of the next modal dialog of type Dialog once it shows. A
// dialog the act leaves open fails the test (after kWaitMs) instead of hanging it.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
    QTimer::singleShot(kWaitMs, dialog, [dialog] {
      if (!dialog->isVisible()) return;
      ADD_FAILURE() << "the dialog did not close";
      dialog->reject();
    });
  });
  timer->start();
}

}  // namespace tavex::testing
