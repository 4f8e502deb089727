// The control packets of a PPP frame as events: protocol, code, identifier,
// length and option types, for every packet in the frame, those a
// Code-Reject or Protocol-Reject carries included. Runs only when someone
// listens; reads the frame through its view like the text decoders.
#include "decode/ppp/ppp.h"

#include "base/nametable.h"
#include "decode/events.h"
#include "decode/ppp/ppp_decode.h"
#include "decode/ppp/ppp_prefix.h"

namespace {

// How a control protocol's packets are laid out.
enum class CpForm : uint8_t {
  kConfig,  // LCP's form: codes 1-4 carry options, 7 a rejected packet
  kPlain,   // code, identifier, length and data of its own (PAP, CHAP...)
  kOptions, // every packet's data are options (CBCP)
};

struct ControlProtocol {
  uint16_t protocol;
  const char* name;
  CpForm form;
};

constexpr ControlProtocol kControlProtocols[] = {
    {0x8021, "IPCP", CpForm::kConfig},  {0x8023, "OSINLCP", CpForm::kConfig},
    {0x8029, "ATCP", CpForm::kConfig},  {0x802B, "IPXCP", CpForm::kConfig},
    {0x8031, "BCP", CpForm::kConfig},   {0x803D, "MLCP", CpForm::kConfig},
    {0x803F, "NBFCP", CpForm::kConfig}, {0x804F, "IPV6HCCP", CpForm::kConfig},
    {0x80FB, "SLCCP", CpForm::kConfig}, {0x80FD, "CCP", CpForm::kConfig},
    {0xC021, "LCP", CpForm::kConfig},   {0xC023, "PAP", CpForm::kPlain},
    {0xC027, "SPAP", CpForm::kPlain},   {0xC029, "CBCP", CpForm::kOptions},
    {0xC02B, "BACP", CpForm::kConfig},  {0xC02D, "BAP", CpForm::kPlain},
    {0xC223, "CHAP", CpForm::kPlain},
};

constexpr NameEntry kConfigCodes[] = {
    {1, "Configure-Request"}, {2, "Configure-Ack"},      {3, "Configure-Nak"},
    {4, "Configure-Reject"},  {5, "Terminate-Request"},  {6, "Terminate-Ack"},
    {7, "Code-Reject"},       {8, "Protocol-Reject"},    {9, "Echo-Request"},
    {10, "Echo-Reply"},       {11, "Discard-Request"},   {12, "Identification"},
    {13, "Time-Remaining"},   {14, "Reset-Request"},     {15, "Reset-Ack"},
};
constexpr NameEntry kPapCodes[] = {
    {1, "Authenticate-Request"}, {2, "Authenticate-Ack"}, {3, "Authenticate-Nak"}};
constexpr NameEntry kChapCodes[] = {{1, "Challenge"}, {2, "Response"}, {3, "Success"}, {4, "Failure"}};
constexpr NameEntry kCbcpCodes[] = {{1, "Callback-Request"}, {2, "Callback-Response"}, {3, "Callback-Ack"}};
constexpr NameEntry kBapCodes[] = {
    {1, "Call-Request"},           {2, "Call-Response"},           {3, "Callback-Request"},
    {4, "Callback-Response"},      {5, "Link-Drop-Query-Request"}, {6, "Link-Drop-Query-Response"},
    {7, "Call-Status-Indication"}, {8, "Call-Status-Response"},
};

const char* codeName(const ControlProtocol& p, uint8_t code) {
  switch (p.protocol) {
    case 0xC023: return nameOf(kPapCodes, code, nullptr);
    case 0xC223: return nameOf(kChapCodes, code, nullptr);
    case 0xC029: return nameOf(kCbcpCodes, code, nullptr);
    case 0xC02D: return nameOf(kBapCodes, code, nullptr);
    case 0xC027: return nullptr;
    default: return nameOf(kConfigCodes, code, nullptr);
  }
}

constexpr unsigned kNestLimit = 4;

void notePacket(EventSink* sink, const ControlProtocol& p, ByteView pkt, unsigned depth);

// The protocol field at the start of bytes and the packet behind it.
void noteProtocol(EventSink* sink, ByteView bytes, unsigned depth) {
  if (bytes.size < 2 || depth > kNestLimit) return;
  const ControlProtocol* p = findRow(kControlProtocols, &ControlProtocol::protocol, bytes.be16(0));
  if (p) notePacket(sink, *p, bytes.sub(2), depth);
}

void notePacket(EventSink* sink, const ControlProtocol& p, ByteView bytes, unsigned depth) {
  if (bytes.size < 4) return;  // no whole header
  PppEvent ev;
  ev.protocol = p.protocol;
  ev.protocolName = p.name;
  const uint8_t code = bytes.u8(0);
  ev.code.set(code);
  ev.codeName = codeName(p, code);
  ev.id.set(bytes.u8(1));
  const uint16_t length = bytes.be16(2);
  ev.length.set(length);
  // The packet as far as both its length field and the frame go.
  const ByteView pkt = bytes.sub(0, length < bytes.size ? length : bytes.size);
  const bool options = (p.form == CpForm::kConfig && code >= 1 && code <= 4) || p.form == CpForm::kOptions;
  if (options) {
    for (size_t at = 4; at + 2 <= pkt.size;) {
      const uint8_t len = pkt.u8(at + 1);
      ev.addOption(pkt.u8(at));
      if (len < 2) break;  // a malformed option ends the walk
      at += len;
    }
  }
  emitEvent(sink, ev);
  if (p.form != CpForm::kConfig) return;
  if (code == 7) notePacket(sink, p, pkt.sub(4), depth + 1);
  if (code == 8 && p.protocol == 0xC021) noteProtocol(sink, pkt.sub(4), depth + 1);
}

}  // namespace

void pppNoteEvents(EventSink* sink, ByteView payload) {
  if (!sink) return;
  const ByteView frame = payload.sub(pppAddressControlSize(payload));
  if (frame.size >= 4 && ((frame.u8(0) ^ frame.u8(1)) & 1)) noteProtocol(sink, frame, 0);
}
