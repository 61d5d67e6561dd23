// The Predictions window's consensus set-up: the frame of the two formula
// lists, and dragging formula files into and out of the consensus folders.
#include "predictions/ui/predictions_window.h"

namespace tavex {

// Runs at load, after an over/under switch and after a range report, because the consensus folder
// depends on whether oubut_ is checked.
void PredictionsWindow::PointFileLists() {
  const std::filesystem::path& folder = context().state().session.ProgramFolder;
  fraFileBox_->SetConsensusFolder(ConsensusFolder(folder, oubut_->isChecked()));
  File2()->SetFolder(folder);
}

void PredictionsWindow::SUConsensus_Click() {
  // The frame takes the grid's top but keeps its own x, which CentreGrid sets; raise() puts it
  // over the grid.
  fraFileBox_->move(fraFileBox_->x(), Grid_->y());
  fraFileBox_->show();
  fraFileBox_->raise();
}

void PredictionsWindow::CmdClose_Click() {
  fraFileBox_->hide();
}

void PredictionsWindow::File1_DragDrop(const QString& source,
                                       const std::vector<std::string>& names) {
  // A drop that starts in File1 itself or anywhere else changes nothing.
  if (source != "File2") return;
  const auto errors =
      CopyToConsensus(context().state().session.ProgramFolder, names, oubut_->isChecked());
  File1()->Refresh();
  for (const std::string& error : errors)
    ShowError(error);
}

void PredictionsWindow::File2_DragDrop(const QString& source,
                                       const std::vector<std::string>& names) {
  if (source != "File1") return;
  const auto errors =
      DeleteFromConsensus(context().state().session.ProgramFolder, names, oubut_->isChecked());
  // Both drops change the consensus folder alone, so File2 needs no refresh. File1 is read again
  // before the messages, one for each error.
  File1()->Refresh();
  for (const std::string& error : errors)
    ShowError(error);
}

}  // namespace tavex
