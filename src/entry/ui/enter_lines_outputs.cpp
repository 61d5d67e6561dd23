// The Enter Lines window's menus: File (Print, HTML Print, Export to HTML,
// Exit), Week and Help.
#include <QString>

#include "entry/ui/enter_lines_window.h"
#include "shell/home_page.h"
#include "shell/program_caption.h"
#include "shell/ui/help_viewer.h"

namespace tavex {

namespace {

constexpr char kLinesPage[] = "TavexLines.htm";

}  // namespace

// Runs in the constructor before Form_Load; menus() later returns the three menus made here, so
// all of them must exist by then.
void EnterLinesWindow::BuildMenus() {
  file_ = new QMenu("&File", this);
  Print_ = file_->addAction("&Print", this, [this] { Print_Click(); });
  HTMLP_ = file_->addAction("&HTML Print", this, [this] { HTMLP_Click(); });
  Export_ = file_->addAction("&Export to HTML", this, [this] { Export_Click(); });
  file_->addAction("E&xit", this, [this] { exit_Click(); });
  week_menu_ = new QMenu("Week", this);
  // Menu numbers run from 1 while w1_ is indexed from 0: "Week 01" sits in w1_[0] and its click
  // passes 1 to w1_Click. The lambda copies index, because the loop variable is gone when an item
  // is clicked.
  for (int index = 1; index <= static_cast<int>(w1_.size()); ++index)
    w1_[index - 1] = week_menu_->addAction(QString("Week %1").arg(index, 2, 10, QChar('0')), this,
                                           [this, index] { w1_Click(index); });
  Hlp_ = NewHelpMenu(this);
  Hlp_->addAction("&Help", this, [this] { Hlp_Click(); });
}

// Takes the week from week_, whose rows the grid shows, not from the week box; for week 3 of 2001
// it ends in "Lines for Wk 3 of 2001".
std::string EnterLinesWindow::Title() const {
  return std::string(kProgramCaption) + " Lines for " + week_.label();
}

void EnterLinesWindow::Export_Click() {
  outputs_.ExportHtml(*Grid1_, kLinesPage, Title(), "", BroughtToYouBy("Statistics"));
}

void EnterLinesWindow::HTMLP_Click() {
  outputs_.HtmlPrint(*Grid1_, Title(), "", "");
}

void EnterLinesWindow::Print_Click() {
  outputs_.Print(*Grid1_, "Tavex Lines for " + week_.label(), "");
}

void EnterLinesWindow::Hlp_Click() {
  ShowHelpFile(title().toStdString());
}

void EnterLinesWindow::exit_Click() {
  context().UnloadAllForms();
}

}  // namespace tavex
