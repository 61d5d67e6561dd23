#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "components/rtf_model.h"

namespace tavex {

class KvGet;

// The handle of the download of the published predictions, and the file in
// the program folder that receives the document.
inline constexpr char kPredictionsHandle[] = "wrcy qncj";
inline constexpr char kPredictionsFile[] = "tavex.rtf";

// Where the published predictions document is and how to log on to it: the
// settings "Settings" "PredictionsURL", "PredictionsUser" and
// "PredictionsPassword".
struct PublishedPredictions {
  QString address;
  QString user;
  QString password;
};

// Reads the three settings. An address stored with a user part
// ("https://name:password@host/...") loses it: the setting is rewritten
// without it, and its name and password move to their own settings where
// those are empty.
PublishedPredictions ReadPublishedPredictions();

// The largest document kept: what the document viewer shows at most. A
// larger one is refused as it arrives, and "tavex.rtf" stays as it was.
inline constexpr uint64_t kLargestPublishedPredictionsBytes = kMaxDocumentBytes;

// Starts the download of the document into "tavex.rtf", logging on with the
// stored name and password when the server asks; the control's DocReceived or
// Error follows.
void GetPublishedPredictions(KvGet& get,
                             const PublishedPredictions& document = ReadPublishedPredictions());

// The message of a download from `address` that failed for `why`: the
// address, that "tavex.rtf" stays as it was, and why.
std::string PublishedPredictionsErrorText(const QString& address, const std::string& why);

}  // namespace tavex
