#pragma once

#include <QtGlobal>

#include "components/ui/async_read.h"

namespace tavex::testing {

// The most the network layer may have waiting for a read at once
// (AsyncRead::LargestWaiting) of a body with a declared length: the read
// buffer it hands over, then at the end what it read from the socket last,
// no more than a read buffer either; twice that for margin. Of a body ended
// by closing the connection it hands over at the end all the socket held,
// as much as the system's TCP receive buffer lets in: no bound of ours.
inline constexpr qint64 kNetworkShare = 4 * AsyncRead::kReadBufferBytes;

}  // namespace tavex::testing
