/*
 * Keeps the last breakdown text and its colour, and builds the page from them again whenever the
 * text or the picture under it changes. The colour put on the screen is worked out afresh from the
 * veiled picture each time, while the given one stays stored, so that reading the page back can
 * restore it. Mouse events look up links in a marker that is refreshed after each rebuild.
 */
#include "formulas/ui/breakdown_page.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>

#include "components/ui/rtf_text_document.h"
#include "formulas/breakdown_document.h"

namespace tavex {

BreakdownPage::BreakdownPage(QWidget* parent) : QTextBrowser(parent) {
  // Links open as the button goes down, by the window's handler, not on release.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setLineWrapMode(QTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(kBreakdownFont);
  font.setStyleHint(QFont::Monospace);
  // Qt takes whole points, so an odd count of half points loses its half: 19 would give 9.
  font.setPointSize(kBreakdownHalfPoints / 2);
  document()->setDefaultFont(font);
  links_ = new TextEditLinkMarker(*this);
}

void BreakdownPage::ShowBreakdown(std::string_view sBreakDown, ColorRgb color) {
  breakdown_ = sBreakDown;
  colour_ = color;
  ShowPage();
}

void BreakdownPage::ShowPage() {
  ColorRgb shown = colour_;
  if (!veiled_.isNull())
    shown = ColorComponents(veiled_.Ink(ColorValue(colour_.red, colour_.green, colour_.blue)));
  SetTextDocument(*document(), BreakdownDocument(breakdown_, shown));
  links_->Refresh();
}

RtfDocument BreakdownPage::Contents() const {
  RtfDocument page = TextDocumentContents(*document());
  // The colour shown over a picture is the screen's only.
  if (!veiled_.isNull())
    for (RtfParagraph& paragraph : page.Paragraphs)
      for (RtfRun& run : paragraph.Runs)
        run.Format.Color = colour_;
  return page;
}

void BreakdownPage::SetPicture(const QPixmap& picture) {
  QPalette colours = palette();
  // Taken only while no picture is set; on a second picture the palette already holds the first
  // one's brush, and the page's own background would be lost.
  if (picture_.isNull()) base_ = colours.brush(QPalette::Base);
  picture_ = picture;
  veiled_ = VeiledPicture(picture.toImage());
  colours.setBrush(QPalette::Base,
                   veiled_.isNull() ? base_ : QBrush(QPixmap::fromImage(veiled_.Image())));
  setPalette(colours);
  // Needs the new veil in place, as the text colour comes from it.
  if (!document()->isEmpty()) ShowPage();
}

QString BreakdownPage::TextBetween(int first, int last) const {
  QTextCursor cursor(document());
  cursor.setPosition(first);
  cursor.setPosition(last, QTextCursor::KeepAnchor);
  // Qt separates paragraphs here with U+2029, not a line feed.
  return cursor.selectedText();
}

void BreakdownPage::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  menu->addSeparator();
  menu->addAction(kSaveCommand, this, [this] { emit SaveBreakdown(); });
  // popup() returns at once, so the menu must outlive this call and delete itself.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void BreakdownPage::mousePressEvent(QMouseEvent* event) {
  QTextBrowser::mousePressEvent(event);
  if (const auto link = links_->LinkAt(event->position().toPoint()))
    emit LinkClick(ButtonDownMessage(event->button()), link->start, link->end, link->target);
}

void BreakdownPage::mouseMoveEvent(QMouseEvent* event) {
  QTextBrowser::mouseMoveEvent(event);
  if (links_->LinkAt(event->position().toPoint()))
    viewport()->setCursor(Qt::PointingHandCursor);
  else
    viewport()->unsetCursor();
}

}  // namespace tavex
