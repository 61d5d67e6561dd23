#pragma once

#include <QWidget>

namespace tavex {

// Keeps every caption of a window inside its control: the text of check and
// option boxes, buttons, labels (wrapped ones by the lines they need), combo
// boxes and text boxes. Where a text needs more room than its control gives
// it at the font the layout chose, the font is made smaller, half a point at
// a time (to 6 points at the least); the next call starts again from the
// layout's size, so fonts grow back when the window does. Check and option
// boxes draw their indicator as large as their font asks (ScaledIndicatorStyle).
// Run after every layout of the window.
void FitCaptions(QWidget* window);

// Keeps one control's caption inside it as FitCaptions does: after its text
// changed, for a text box whose figures are shown after the layout.
void FitCaption(QWidget* control);

// Whether a control's caption fits it at its present font; true for a
// control without a caption.
bool CaptionFits(QWidget* control);

}  // namespace tavex
