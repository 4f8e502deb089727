#include "decode/ppp/ppp_prefix.h"

#include <cstdint>

namespace {

struct AddressControl {
  uint8_t bytes[4];
  size_t size;
};

// Tested in this order; the first that matches counts.
constexpr AddressControl kAddressControl[] = {
    {{0xFF, 0x03}, 2},              // in clear
    {{0xFF, 0x7D, 0x23}, 3},        // control byte escaped
    {{0x7D, 0xDF, 0x7D, 0x23}, 4},  // both bytes escaped
};

bool startsWith(ByteView p, const AddressControl& ac) {
  // Read through the view: zero padding never matches a prefix byte.
  if (!p.has(0, ac.size)) return false;
  for (size_t k = 0; k < ac.size; ++k)
    if (p.u8(k) != ac.bytes[k]) return false;
  return true;
}

}  // namespace

size_t pppAddressControlSize(ByteView p) {
  for (const AddressControl& ac : kAddressControl)
    if (startsWith(p, ac)) return ac.size;
  return 0;
}
