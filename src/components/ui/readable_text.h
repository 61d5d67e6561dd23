#pragma once

#include <QBrush>
#include <QPalette>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace tavex {

// Text colours that read over what a control paints under them, by
// ReadableTextColour: the text of text boxes, combo boxes and grid cells, and
// selected text over the selection colour.

// Gives a control's text a colour: Text (over its Base) and ButtonText (over
// its Button), each shown lighter or darker where it would not read there.
void SetReadableTextColour(QWidget* widget, uint32_t colour);

// Makes the selected text of a palette read over its selection colour in
// every colour group; returns whether it changed anything.
bool MakeSelectionReadable(QPalette& palette);

// The colours of a brush: its colour, or the distinct colours of its picture
// (of a picture reduced to 16 x 16 at most).
std::vector<uint32_t> ColoursOfBrush(const QBrush& brush);

}  // namespace tavex
