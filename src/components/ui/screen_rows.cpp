#include "components/ui/screen_rows.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "components/twips.h"

namespace tavex {

int32_t ScreenHeightOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QApplication::primaryScreen();
  return screen ? screen->geometry().height() : 768;
}

int32_t ScreenRowHeight(const QWidget& widget) {
  return GridRowHeight(ScreenHeightOf(widget));
}

}  // namespace tavex
