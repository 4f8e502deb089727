// Arbitrary bytes as what Wireshark's toolbar writes into the control pipe:
// messages are taken from the stream as the control thread takes them, and
// each goes through the remark toolbar. Every message must lie inside the
// input, and the toolbar's text must stay a terminated line of text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "modes/extcap/extcap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly the input, so that ASan sees any read past it.
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(bytes, data, size);
  RemarkToolbar toolbar;
  size_t at = 0;
  for (;;) {
    ExtcapMessage m;
    size_t used = 0;
    if (extcapParseMessage(bytes + at, size - at, m, used) != ExtcapParse::kMessage) break;
    if (used < 6 || used > size - at || m.payload + m.payloadLength != bytes + at + used) std::abort();
    bool send = toolbar.take(m);
    size_t n = std::strlen(toolbar.text);
    if (n >= sizeof toolbar.text || (send && n == 0)) std::abort();
    for (size_t k = 0; k < n; ++k)
      if (static_cast<unsigned char>(toolbar.text[k]) < 0x20 || toolbar.text[k] == 0x7F) std::abort();
    at += used;
  }
  std::free(bytes);
  return 0;
}
