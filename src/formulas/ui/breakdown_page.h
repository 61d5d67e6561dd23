#pragma once

#include <QBrush>
#include <QPixmap>
#include <QTextBrowser>
#include <string_view>

#include "components/rtf_document.h"
#include "components/ui/text_edit_links.h"
#include "components/ui/veiled_picture.h"
#include "platform/colors.h"

namespace tavex {

// The "Breakdown" page of the Test Formula window: the best formula's weekly
// breakdown in a read-only page with both scroll bars. Its first heading is
// bold, the column headings bold and underlined, every line in the one
// colour given; over the theme's picture, which shows through its veil, in
// the colour that one takes there. The links of the text (addresses and HYPERLINK runs) are
// shown where they are on the screen and reported as the mouse button goes
// down on them; the context menu
// holds the command that saves the page and opens it.
class BreakdownPage : public QTextBrowser, public PictureUnderText {
  Q_OBJECT

 public:
  explicit BreakdownPage(QWidget* parent = nullptr);

  // Shows the engine's breakdown text (Windows-1252, lines ending CR LF).
  void ShowBreakdown(std::string_view sBreakDown, ColorRgb color);
  // The page as a document, its lines in the colour given.
  RtfDocument Contents() const;
  // The picture under the page; a null one for none.
  void SetPicture(const QPixmap& picture) override;
  const QPixmap& Picture() const override { return picture_; }
  // The text from a first position to before a last one.
  QString TextBetween(int first, int last) const;

  // The context menu's command, as its click runs it.
  static constexpr const char* kSaveCommand = "Save as Breakdown.rtf and View";

 signals:
  // The context menu's command: save the page and open it.
  void SaveBreakdown();
  // A mouse button went down on a link (ButtonDownMessage): its first and
  // last position and where it leads ("www." addresses lead to "http://www.").
  void LinkClick(int message, int first, int last, const QString& target);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Shows the breakdown in the colour that reads over what lies under it.
  void ShowPage();

  TextEditLinkMarker* links_;
  std::string breakdown_;  // shown last, and its colour
  ColorRgb colour_;
  QPixmap picture_;
  VeiledPicture veiled_;
  QBrush base_;  // the page's own background, under no picture
};

}  // namespace tavex
