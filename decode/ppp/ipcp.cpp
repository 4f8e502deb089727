// IPCP: addresses, name servers and IP compression.
#include "decode/ppp/ppp_cp.h"
#include "decode/ppp/ppp_decode.h"

namespace {

// The parameters after the protocol belong to the protocol: slot ids for
// Van Jacobson, the header-compression space and timers for 0x0061.
void optCompression(TextBuf& t, ByteView o, const char*, const CpHeader&) {
  uint16_t proto = o.be16(2);
  if (proto == 0x002D) {
    t.add("%sVan Jacobson Compressed TCP/IP", kCpOptLine);
    if (o.size > 4) t.add(" - Max-Slot-Id %d", o.u8(4));
    if (o.size > 5) t.add(" - Comp-Slot-Id %d", o.u8(5));
    return;
  }
  t.add("%sIP compression Protocol 0x%04X", kCpOptLine, proto);
  if (proto != 0x0061) return;
  static constexpr const char* kIphcFields[] = {"TCP_SPACE", "NON_TCP_SPACE", "F_MAX_PERIOD",
                                                "F_MAX_TIME", "MAX_HEADER"};
  size_t at = 4;
  for (const char* field : kIphcFields) {
    if (o.size < at + 2) break;
    t.add(" - %s %d", field, o.be16(at));
    at += 2;
  }
}

void appendAddress(TextBuf& t, ByteView o, const char* name) {
  t.add("%s%s %d.%d.%d.%d", kCpOptLine, name, o.u8(2), o.u8(3), o.u8(4), o.u8(5));
}

void optAddress(TextBuf& t, ByteView o, const char* name, const CpHeader&) {
  if (o.size == 6) appendAddress(t, o, name);
}

void optOther(TextBuf& t, ByteView o, const char*, const CpHeader&) {
  t.add("%sOption 0x%02X", kCpOptLine, o.u8(0));
  if (o.size == 6) {
    appendAddress(t, o, "Special   IP   Address");
  } else {
    t.addText(" - Values:");
    cpAppendHexValues(t, o.sub(2));
  }
}

constexpr CpOption kIpcpOptionRows[] = {
    {1, cpOptionName, "IP Addresses (depredated)"},
    {2, optCompression, "IP compression Protocol", 4},
    {3, optAddress, "IP Address"},
    {0x81, optAddress, "Primary   DNS  Address"},
    {0x82, optAddress, "Primary   NBNS Address"},
    {0x83, optAddress, "Secondary DNS  Address"},
    {0x84, optAddress, "Secondary NBNS Address"},
};

constexpr CpOptionTable kIpcpOptions = cpOptions(kIpcpOptionRows, optOther);

constexpr CpNcpCodes kIpcpCodes = cpNcpCodes(&kIpcpOptions);

constexpr CpProtocol kIpcp = cpProtocol("IPCP", kIpcpCodes);

}  // namespace

void pppDecodeIpcp(TextBuf& text, ByteView bytes) { cpDecodePacket(text, bytes, kIpcp); }
