/*
 * Fetches the version file, judges its version against the running one and reports the outcome as
 * a signal. Check starts a read and Completed ends it; read_ points to the read between the two,
 * which is how a new Check finds one to drop.
 */
#include "components/ui/update_checker.h"

#include <algorithm>

#include "components/download.h"
#include "components/version_file.h"
#include "platform/program_folder.h"
#include "platform/ui/ansi_text.h"

namespace tavex {

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent),
      download_url_(kDefaultVersionFileURL),
      current_version_(QString::fromStdString(ProgramVersion())) {}

void UpdateChecker::Check() {
  if (read_) {
    read_->Cancel();
    read_->deleteLater();
  }
  refusal_.clear();
  read_ = new AsyncRead(
      network_, QUrl(download_url_),
      AsyncRead::Memory{kLargestVersionFileBytes,
                        "The version file at " + QuoteLink(download_url_.toStdString())},
      this);
  connect(read_, &AsyncRead::Completed, this, &UpdateChecker::Completed);
}

void UpdateChecker::Completed() {
  AsyncRead* read = read_;
  // Cleared before a signal goes out, so a slot that calls Check starts afresh. deleteLater keeps
  // the read alive while its results are taken below.
  read_ = nullptr;
  read->deleteLater();
  refusal_ = QString::fromStdString(read->Refusal());
  largest_held_ = std::max(largest_held_, read->LargestHeld());
  largest_waiting_ = std::max(largest_waiting_, read->LargestWaiting());
  // A failed read is parsed as empty text, so both cases go through the same judgement.
  const VersionFile file =
      ParseVersionFile(read->Succeeded() ? std::string_view(read->Data()) : std::string_view());
  switch (JudgeVersion(file.Version, ToAnsi(current_version_))) {
    case UpdateOutcome::NoConnection:
      emit NoConnection();
      break;
    case UpdateOutcome::UpToDate:
      emit UpToDate(FromAnsi(file.CustomData), FromAnsi(file.OtherData));
      break;
    case UpdateOutcome::UpdateAvailable:
      emit UpdateAvailable(FromAnsi(file.Version), FromAnsi(file.DownloadURL),
                           FromAnsi(file.CustomData), FromAnsi(file.OtherData));
      break;
  }
}

}  // namespace tavex
