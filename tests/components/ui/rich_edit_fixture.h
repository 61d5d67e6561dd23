#pragma once

// The rich-text control of the viewer shown, with the questions it asks and
// the links it reports recorded, for the tests of the control.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <string>
#include <vector>

#include "components/ui/rich_edit.h"
#include "support/ui/text_points.h"

namespace tavex::testing {

// "Before LOCKED after": the middle word protected.
inline RtfDocument WithProtectedWord() {
  RtfDocument d;
  RtfFormat locked;
  locked.Protected = true;
  RtfParagraph& p = d.Paragraphs.emplace_back();
  p.Append("Before ", {});
  p.Append("LOCKED", locked);
  p.Append(" after", {});
  return d;
}

// The lines of a document's layout, every block laid out first.
inline int LayoutLines(const QTextDocument& document) {
  document.documentLayout()->documentSize();
  int lines = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    lines += block.layout()->lineCount();
  return lines;
}

// The characters laid out in the blocks from `first` to the end of the
// document, every block laid out first, each line checked by `line`.
template <typename Check>
int LaidOutFrom(const QTextBlock& first, Check line) {
  first.document()->documentLayout()->documentSize();
  int characters = 0;
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const QTextLayout& layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      characters += layout.lineAt(i).textLength();
      line(layout.lineAt(i));
    }
  }
  return characters;
}

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.resize(600, 300);
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    QObject::connect(&edit, &RichEdit::ProtectedChange, [this](bool* allow) {
      ++questions;
      *allow = allow_protected;
    });
    QObject::connect(&edit, &RichEdit::LinkClick,
                     [this](int message, int start, int end, const QString& target) {
                       clicks.push_back({message, start, end, target});
                     });
  }
  void Caret(int position, int anchor = -1) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
  }
  QPoint CharacterAt(int position) { return testing::CharacterPoint(edit, position); }
  std::string Text() const { return edit.toPlainText().toStdString(); }

  struct Click {
    int message, start, end;
    QString target;
  };
  RichEdit edit;
  int questions = 0;
  bool allow_protected = false;
  std::vector<Click> clicks;
};

}  // namespace tavex::testing
