#pragma once

#include <QObject>

#include "components/cdates.h"
#include "platform/host.h"

namespace tavex {

// Sets a list widget or combo box as the container of a CDates. Any other
// object is refused with the message "Dates container must be a list box or
// combo box." titled "Dates", and the container stays as it was. Returns
// whether the box was taken.
bool SetDatesContainer(CDates& dates, QObject* AnyBox, Host& host);

}  // namespace tavex
