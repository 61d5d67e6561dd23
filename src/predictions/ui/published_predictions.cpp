#include "predictions/ui/published_predictions.h"

#include <QUrl>

#include "components/download.h"
#include "components/ui/kv_get.h"
#include "platform/ui/settings.h"

namespace tavex {

namespace {

// A placeholder under a reserved domain until the program has a web host.
const Setting<QString> kAddress{"Settings", "PredictionsURL",
                                "https://www.tavex.example/predictions/tavex.rtf"};
const Setting<QString> kUser{"Settings", "PredictionsUser", ""};
const Setting<QString> kPassword{"Settings", "PredictionsPassword", ""};

}  // namespace

PublishedPredictions ReadPublishedPredictions() {
  QUrl address(kAddress.get());
  if (!address.userInfo().isEmpty()) {
    if (kUser.get().isEmpty()) kUser.set(address.userName());
    if (kPassword.get().isEmpty()) kPassword.set(address.password());
    address.setUserInfo({});
    kAddress.set(address.toString());
  }
  return {address.toString(), kUser.get(), kPassword.get()};
}

void GetPublishedPredictions(KvGet& get, const PublishedPredictions& document) {
  get.SetLogOn(document.user, document.password);
  get.SetDownloadLimits({kLargestPublishedPredictionsBytes, false});
  get.GetURL(document.address, kPredictionsHandle, 3, kPredictionsFile);
}

std::string PublishedPredictionsErrorText(const QString& address, const std::string& why) {
  return "The published predictions at\r\n" + QuoteLink(address.toStdString()) +
         "\r\nwere not downloaded; " + kPredictionsFile + " stays as it was:\r\n" + why;
}

}  // namespace tavex
