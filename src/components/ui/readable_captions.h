#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace tavex {

// Keeps the captions of a window (labels, check and option boxes) readable
// over what lies under them: the window's background picture (its theme's
// gradient), or the plain colour of the nearest control under them that
// fills its own background. A caption whose colour keeps too little contrast
// there is shown in a readable one (ReadableTextColour); the colour the
// window gave it stays its own, and comes back where it reads again. Disabled
// captions keep the desktop's look.
//
// A pass runs on Update(), and by itself after the window is resized and
// after the window gives a caption a colour.
class ReadableCaptions : public QObject {
  Q_OBJECT

 public:
  // `background` gives the picture the window paints under its controls,
  // from its top-left corner; a null picture where it paints none (the
  // window's own background colour lies under them then).
  ReadableCaptions(QWidget* window, std::function<QImage()> background);

  // Mends every caption now.
  void Update();

  // Gives every caption back the colour the window gave it.
  void Restore();

  // The colours under a caption's text (sampled over it), as colour values.
  std::vector<uint32_t> ColoursUnder(QWidget* caption) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Caption {
    QPointer<QWidget> widget;
    QColor own;       // the colour the window gave it
    QColor shown;     // the colour it shows
    QPalette before;  // its palette before it was mended
    bool ownPalette;  // whether that palette was its own, not its parent's
  };
  void Mend(QWidget* widget);
  void Show(Caption& caption, const QColor& colour);

  QPointer<QWidget> window_;
  std::function<QImage()> background_;
  QHash<QWidget*, Caption> captions_;
  QTimer later_;
  bool mending_ = false;
};

}  // namespace tavex
