// The CAPI message header, the command table with every message's parameter
// formats, and the check of a message's parameters against its format.
#include "decode/capi/capi.h"
#include "decode/capi/capi_conn.h"
#include "decode/capi/capi_params.h"
#include "decode/capi/capi_printers.h"
#include "decode/capi/capi_structs.h"
#include "decode/events.h"

namespace {

struct CapiCommand {
  uint8_t code;
  const char* name;
  const char* format[4];  // REQ, CONF, IND, RESP (low four bits of the subcommand)
  CapiPrinter printer;
};

constexpr CapiCommand kCommands[] = {
    {0x01, "ALERT", {"ds", "dw", "", ""}, capiPrintAlert},
    {0x02, "CONNECT", {"dwsssssssss", "dw", "dwssssssss", "dwsssss"}, capiPrintConnect},
    {0x03, "CONNECT_ACTIVE", {"", "", "dsss", "d"}, capiPrintConnectActive},
    {0x04, "DISCONNECT", {"ds", "dw", "dw", "d"}, capiPrintDisconnect},
    {0x05, "LISTEN", {"ddddss", "dw", "", ""}, capiPrintListen},
    {0x08, "INFO", {"dss", "dw", "dws", "d"}, capiPrintInfo},
    {0x41, "SELECT_B_PROTOCOL", {"ds", "dw", "", ""}, capiPrintSelectBProtocol},
    {0x80, "FACILITY", {"dws", "dwws", "dws", "dws"}, capiDecodeFacility},
    {0x82, "CONNECT_B3", {"ds", "dw", "ds", "dws"}, capiPrintConnectB3},
    {0x83, "CONNECT_B3_ACTIVE", {"", "", "ds", "d"}, capiPrintConnectB3Active},
    {0x84, "DISCONNECT_B3", {"ds", "dw", "dws", "d"}, capiPrintDisconnectB3},
    {0x86, "DATA_B3", {"ddwwwr", "dww", "ddwwwr", "dw"}, capiPrintDataB3},
    {0x87, "RESET_B3", {"ds", "dw", "ds", "d"}, capiPrintResetB3},
    {0x88, "CONNECT_B3_T90_ACTIVE", {"", "", "ds", "d"}, capiPrintConnectB3Active},
    {0xD4, "PORTABILITY", {"dws", "dw", "dww", "d"}, capiPrintPortability},
    {0xFF, "MANUFACTURER", {"ddr", "ddr", "ddr", "ddr"}, capiPrintManufacturer},
};

constexpr NameEntry kSubcommandRows[] = {
    {kCapiReq, "REQ"},
    {kCapiConf, "CONF"},
    {kCapiInd, "IND"},
    {kCapiResp, "RESP"},
};
// No default text: an unknown subcommand shows the header in numbers.
constexpr CapiValueTable kSubcommands = capiTable16(kSubcommandRows, nullptr);

constexpr long kHeaderSize = 6;

}  // namespace

namespace {

// The message as an event, handed on however far its decode gets.
struct CapiNote {
  EventSink* sink;
  CapiEvent event;
  ~CapiNote() {
    if (sink) emitEvent(sink, event);
  }
};

// Addressing, Info and Reason of a message whose parameters matched.
void noteParams(CapiEvent& e, uint8_t command, uint8_t subcommand, const CapiParam* params) {
  if (params[0].end) return;
  const uint32_t a = params[0].dword();
  e.controller.set(a & 0x7F);
  if (a & 0xFFFF0000u) e.ncci.set(a);
  if (a & 0xFFFFFF00u) e.plci.set(a & 0xFFFF);
  // CONF: Info behind the address (DATA_B3: behind the data handle).
  if (subcommand == kCapiConf) {
    const CapiParam& info = params[command == 0x86 ? 2 : 1];
    if (!info.end && info.length == 2) e.info.set(info.word());
  }
  // DISCONNECT_IND and DISCONNECT_B3_IND: Reason (Reason_B3) behind the address.
  if (subcommand == kCapiInd && (command == 0x04 || command == 0x84) && !params[1].end)
    e.reason.set(params[1].word());
}

}  // namespace

void capiDecodeMessage(TextBuf& text, DecodeContext& ctx, ByteView message, long count) {
  EventSink* events = ctx.options.events;
  if (count < kHeaderSize) {
    text.addText("    - Bad Message (length < header)!\n");
    return;
  }
  uint8_t command = message.u8(2), subcommand = message.u8(3);
  const CapiCommand* cmd = findRow(kCommands, &CapiCommand::code, command);
  const char* sub = capiTextOf(kSubcommands, subcommand);
  CapiNote note{events, {}};
  if (events) {
    CapiEvent& e = note.event;
    e.command = cmd ? cmd->name : nullptr;
    e.subcommand = sub;
    e.commandCode = command;
    e.subcommandCode = subcommand;
    e.appId.set(message.le16(0));
    e.msgNum.set(message.le16(4));
  }
  char header[32];
  if (cmd && sub)
    std::snprintf(header, sizeof header, "%s %s", cmd->name, sub);
  else
    std::snprintf(header, sizeof header, "CMD 0x%02x 0x%02x", command, subcommand);
  text.add("  ---\n  %-24s AppID 0x%04x MsgNr 0x%04x", header, message.le16(0), message.le16(4));
  if (!cmd) {
    text.addText("\n    --> unknown command!\n");
    return;
  }
  if (count - kHeaderSize < 1) {
    text.addText("\n    - Parameters missing!\n");
    return;
  }
  unsigned slot = subcommand & 0x0F;
  if (slot > 3) {
    // Only REQ, CONF, IND and RESP have a format.
    text.addText("\n    --> unknown subcommand!\n");
    return;
  }
  const char* format = cmd->format[slot];
  CapiParam params[kCapiMaxParams];
  ByteView bytes = message.sub(static_cast<size_t>(kHeaderSize), static_cast<size_t>(count - kHeaderSize));
  if (!capiParseParams(bytes, format, params)) {
    text.add("\n    --> wrong message format! (expected %s)\n", format);
    return;
  }
  if (events) noteParams(note.event, command, subcommand, params);
  if (!params[0].end) {
    uint32_t addressing = params[0].dword();
    const char* kind = (addressing & 0xFFFF0000u) ? "NCCI" : (addressing & 0xFF00u) ? "PLCI" : "CNTR";
    text.add(" %s: 0x%08lx\n", kind, static_cast<unsigned long>(addressing));
    capiConnTouch(ctx.connections, addressing);
  }
  cmd->printer(text, ctx, subcommand, params);
  text.addChar('\n');
}
