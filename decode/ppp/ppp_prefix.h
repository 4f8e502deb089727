// The address and control bytes in front of a logged PPP frame. The frames
// reach the trace with them in clear (FF 03) or with the asynchronous-HDLC
// escapes of the link still applied to them (FF 7D 23, 7D DF 7D 23).
#pragma once

#include <cstddef>

#include "base/byteview.h"

// Bytes of the prefix at the start of p: 2, 3 or 4, or 0 when p starts with
// none of the three forms. Only the prefix is un-escaped by its readers,
// nothing else in the frame.
size_t pppAddressControlSize(ByteView p);
