// CAPI 1.1 messages put (130) and got (131): the message follows the code
// word: total length, application id, command, subcommand, message number,
// then the parameters, which are dumped.
#include <cstdio>

#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_codes.h"
#include "decode/adapter/xlog_names.h"

namespace {

constexpr size_t kMessageOffset = 2;
constexpr size_t kParamsOffset = 8;  // within the message
constexpr int kParamIndent = 46;

}  // namespace

void xlogPrintCapi11(TextBuf& text, ByteView e) {
  ByteView msg = e.sub(kMessageOffset);
  unsigned total = msg.le16(0);
  text.add(e.le16(0) == 130 ? "CAPI11_PUT(%03d) " : "CAPI11_GET(%03d) ", static_cast<int>(total));
  text.add("APPL %04x ", msg.le16(2));
  text.add("%04x:", msg.le16(6));
  unsigned command = msg.u8(4), subcommand = msg.u8(5);
  if (const char* name = xlogCapi11CommandName(command))
    text.add("%s ", name);
  else
    text.add("CMD(%x) ", command);
  if (const char* name = xlogCapi11SubcommandName(subcommand))
    text.addText(name);
  else
    text.add("SUB(%x)", subcommand);
  text.add("\n%*s", kParamIndent, "");
  if (total > kParamsOffset) {
    bool cut = false;
    size_t n = xlogBoundedCount(msg, kParamsOffset, total - kParamsOffset, &cut);
    addHexRun(text, msg.sub(kParamsOffset, n), true);
    if (cut) text.addText(kXlogLengthError);
  }
}
