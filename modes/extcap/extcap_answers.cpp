// What marlog answers when Wireshark asks about its capture interface.
#include <cstring>

#include "modes/extcap/extcap.h"

namespace {

constexpr const char* kInterfaceLines =
    "interface {value=marlog}{display=ISDN maintenance driver (marlog)}\n"
    "control {number=0}{type=string}{display=Remark}"
    "{tooltip=Text of a remark record to insert into the trace}\n"
    "control {number=1}{type=button}{display=Insert remark}"
    "{tooltip=Insert the remark into the trace (as marlog -r does)}\n";

// The export is a multi-interface pcapng; the link type named here is the
// one of its signalling interface, the others are described in the file.
constexpr const char* kDltLines =
    "dlt {number=252}{name=WIRESHARK_UPPER_PDU}"
    "{display=ISDN trace: D-channel LAPD, Q.931 signalling and PPP frames}\n";

// Every argument has a default that is what marlog does without it, so a
// capture started without Wireshark's dialog (tshark) behaves as marlog -p.
constexpr const char* kConfigLines =
    "arg {number=0}{call=--extcap-driver}{display=Driver}"
    "{tooltip=Which driver's records are captured}{type=selector}{group=Capture}\n"
    "value {arg=0}{value=all}{display=All drivers}{default=true}\n"
    "value {arg=0}{value=wmp}{display=WAN-miniport driver (-wmp)}{default=false}\n"
    "value {arg=0}{value=capi}{display=CAPI driver (-capi)}{default=false}\n"
    "@IDS@"
    "arg {number=1}{call=-s}{display=Buffer flush period (ms)}"
    "{tooltip=The driver's buffer is flushed after this idle time (-s)}"
    "{type=unsigned}{range=100,60000}{default=2000}{group=Capture}\n"
    "arg {number=2}{call=-b}{display=Extra copy requests}"
    "{tooltip=Copy requests kept pending at the driver beyond the first (-b)}"
    "{type=unsigned}{range=0,7}{default=0}{group=Capture}\n"
    "arg {number=3}{call=--pcapng-kinds}{display=Frames to export}"
    "{tooltip=Which kinds of frames the capture shows (--pcapng-kinds)}{type=multicheck}{group=Export}\n"
    "value {arg=3}{value=lapd}{display=D-channel frames (LAPD)}{default=true}{enabled=true}\n"
    "value {arg=3}{value=signalling}{display=Signalling messages (Q.931)}{default=true}{enabled=true}\n"
    "value {arg=3}{value=ppp}{display=PPP frames of the WAN-side drivers}{default=true}{enabled=true}\n"
    "value {arg=3}{value=bchannel}{display=PPP frames on the B channels}{default=true}{enabled=true}\n"
    "arg {number=4}{call=--device-dir}{display=Driver socket directory}"
    "{tooltip=Where the maintenance driver's socket is; empty: MARLOG_DEVICE_DIR, "
    "else XDG_RUNTIME_DIR, else /tmp/marlog-<uid>}{type=string}{group=Capture}\n";

// Driver ids offered beside the named drivers (any id works on the command
// line).
constexpr int kListedDriverIds = 16;

bool ours(const char* interface) { return interface && std::strcmp(interface, kExtcapInterface) == 0; }

}  // namespace

void extcapPrintInterfaces(FILE* out, const char* version) {
  std::fprintf(out, "extcap {version=%s}{help=man:marlog(1)}\n", version);
  std::fputs(kInterfaceLines, out);
}

bool extcapPrintDlts(FILE* out, const char* interface) {
  if (!ours(interface)) return false;
  std::fputs(kDltLines, out);
  return true;
}

bool extcapPrintConfig(FILE* out, const char* interface) {
  if (!ours(interface)) return false;
  const char* ids = std::strstr(kConfigLines, "@IDS@");
  std::fwrite(kConfigLines, 1, static_cast<size_t>(ids - kConfigLines), out);
  for (int id = 1; id <= kListedDriverIds; ++id)
    std::fprintf(out, "value {arg=0}{value=%d}{display=Driver id %d (-d %d)}{default=false}\n", id, id, id);
  std::fputs(ids + 5, out);
  return true;
}
