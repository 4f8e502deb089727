// Field decode of the common information elements (Q.931 clause 4.5 with
// the values ETSI EN 300 403 uses) and their detail lines.
#include "decode/adapter/q931_ie_detail.h"

#include "decode/adapter/q931.h"
#include "decode/adapter/q931_internal.h"
#include "base/nametable.h"
#include "base/safetext.h"
#include "base/textbuf.h"

namespace {

constexpr const char* kCodingNames[] = {"CCITT", "ISO/IEC", "national", "network-specific"};

constexpr NameEntry kCapabilityNames[] = {
    {0x00, "speech"},
    {0x08, "unrestricted digital information"},
    {0x09, "restricted digital information"},
    {0x10, "3.1 kHz audio"},
    {0x11, "unrestricted digital information with tones/announcements"},
    {0x18, "video"},
};
constexpr const char* kModeNames[] = {"circuit mode", nullptr, "packet mode", nullptr};
constexpr NameEntry kRateNames[] = {
    {0x00, "packet mode"}, {0x10, "64 kbit/s"},   {0x11, "2 x 64 kbit/s"},
    {0x13, "384 kbit/s"},  {0x15, "1536 kbit/s"}, {0x17, "1920 kbit/s"},
    {0x18, "multirate"},
};
constexpr NameEntry kLayer1Names[] = {
    {1, "V.110/X.30 rate adaption"}, {2, "G.711 mu-law"},      {3, "G.711 A-law"},
    {4, "G.721 ADPCM"},              {5, "H.221/H.242"},       {7, "non-CCITT rate adaption"},
    {8, "V.120 rate adaption"},      {9, "X.31 HDLC flag stuffing"},
};
constexpr const char* kBasicSelection[] = {"no channel", "B1 channel", "B2 channel", "any channel"};
constexpr const char* kPrimarySelection[] = {"no channel", "as indicated", nullptr, "any channel"};
constexpr NameEntry kLocationNames[] = {
    {0, "user"},
    {1, "private network serving the local user"},
    {2, "public network serving the local user"},
    {3, "transit network"},
    {4, "public network serving the remote user"},
    {5, "private network serving the remote user"},
    {7, "international network"},
    {10, "network beyond interworking point"},
};
constexpr NameEntry kProgressNames[] = {
    {1, "call is not end-to-end ISDN; further call progress information may be available in-band"},
    {2, "destination address is non-ISDN"},
    {3, "origination address is non-ISDN"},
    {4, "call has returned to the ISDN"},
    {5, "interworking has occurred and has resulted in a telecommunication service change"},
    {8, "in-band information or an appropriate pattern is now available"},
};
constexpr const char* kNumberTypes[] = {"unknown",          "international number",
                                        "national number",  "network specific number",
                                        "subscriber number", nullptr,
                                        "abbreviated number", nullptr};
constexpr NameEntry kNumberPlans[] = {
    {0, "unknown"},     {1, "ISDN/telephony (E.164)"}, {3, "data (X.121)"},
    {4, "telex (F.69)"}, {8, "national standard"},      {9, "private"},
};
constexpr const char* kPresentations[] = {"allowed", "restricted", "not available due to interworking",
                                          nullptr};
constexpr const char* kScreenings[] = {"user-provided, not screened",
                                       "user-provided, verified and passed",
                                       "user-provided, verified and failed", "network provided"};
constexpr NameEntry kRedirectionReasons[] = {
    {0, "unknown"},
    {1, "call forwarding busy"},
    {2, "call forwarding no reply"},
    {4, "call deflection"},
    {9, "called DTE out of order"},
    {10, "call forwarding by the called DTE"},
    {15, "call forwarding unconditional"},
};
constexpr NameEntry kNotificationNames[] = {
    {0x00, "user suspended"},
    {0x01, "user resumed"},
    {0x02, "bearer service change"},
    {0x60, "call is a waiting call"},
    {0x6E, "remote hold"},
    {0x6F, "remote retrieval"},
    {0x74, "call is diverting"},
};
constexpr NameEntry kSignalNames[] = {
    {0x00, "dial tone on"},
    {0x01, "ring back tone on"},
    {0x02, "intercept tone on"},
    {0x03, "network congestion tone on"},
    {0x04, "busy tone on"},
    {0x05, "confirm tone on"},
    {0x06, "answer tone on"},
    {0x07, "call waiting tone on"},
    {0x08, "off-hook warning tone on"},
    {0x09, "preemption tone on"},
    {0x3F, "tones off"},
    {0x40, "alerting on - pattern 0"},
    {0x41, "alerting on - pattern 1"},
    {0x42, "alerting on - pattern 2"},
    {0x43, "alerting on - pattern 3"},
    {0x44, "alerting on - pattern 4"},
    {0x45, "alerting on - pattern 5"},
    {0x46, "alerting on - pattern 6"},
    {0x47, "alerting on - pattern 7"},
    {0x4F, "alerting off"},
};
constexpr NameEntry kTeleservices[] = {
    {0x01, "telephony"},
    {0x04, "facsimile group 2/3"},
    {0x21, "facsimile group 4 class I"},
    {0x24, "teletex basic and mixed mode / facsimile group 4 classes II and III"},
    {0x28, "teletex basic and processable mode"},
    {0x31, "teletex basic mode"},
    {0x32, "international interworking for videotex"},
    {0x33, "telex"},
    {0x35, "message handling systems"},
    {0x41, "OSI application"},
    {0x42, "FTAM application"},
    {0x5E, "reserved for maintenance"},
    {0x5F, "reserved for management"},
    {0x60, "videotelephony"},
    {0x61, "videoconferencing"},
    {0x62, "audiographic conferencing"},
    {0x68, "multimedia services"},
};
constexpr NameEntry kRestartClasses[] = {
    {0, "indicated channels"}, {6, "single interface"}, {7, "all interfaces"}};
constexpr NameEntry kUserProtocols[] = {
    {0x00, "user-specific protocol"},
    {0x01, "OSI high layer protocols"},
    {0x02, "X.244"},
    {0x04, "IA5 characters"},
    {0x05, "X.208 and X.209 coded user information"},
    {0x07, "V.120 rate adaption"},
    {0x08, "Q.931 user-network call control messages"},
};
constexpr NameEntry kGlobalCallStates[] = {{61, "Restart request"}, {62, "Restart"}};

// Keys of the elements decoded here.
constexpr unsigned kKeyBearer = 0x004, kKeyCause = 0x008, kKeyCallState = 0x014,
                   kKeyChannel = 0x018, kKeyProgress = 0x01E, kKeyNotify = 0x027,
                   kKeyDisplay = 0x028, kKeyDate = 0x029, kKeySignal = 0x034,
                   kKeyConnected = 0x04C, kKeyCalling = 0x06C, kKeyCalled = 0x070,
                   kKeyRedirecting = 0x074, kKeyRedirection = 0x076, kKeyRestart = 0x079,
                   kKeyHlc = 0x07D, kKeyUserUser = 0x07E;

// Detail lines start this many blanks in, two below the element's line.
constexpr unsigned kDetailIndent = 30;

// One detail line: "name: text (value)" or, without a text, "name: value
// (unknown)". Values print in the base their field is usually read in.
struct Lines {
  TextBuf& t;
  void start(const char* name) {
    t.addChar('\n');
    t.addFill(' ', kDetailIndent);
    t.addText(name);
    t.addText(": ");
  }
  void named(const char* name, const char* text, unsigned value, bool hex) {
    start(name);
    if (text) {
      t.addText(text);
      t.add(hex ? " (0x%02x)" : " (%u)", value);
    } else {
      t.add(hex ? "0x%02x (unknown)" : "%u (unknown)", value);
    }
  }
  void number(const char* name, unsigned value) {
    start(name);
    t.add("%u", value);
  }
  void quoted(const char* name, ByteView bytes) {
    start(name);
    t.addChar('\'');
    safeTextAdd(t, bytes);
    t.addChar('\'');
  }
  void hex(const char* name, ByteView bytes) {
    start(name);
    for (size_t i = 0; i < bytes.size; ++i) t.add(i ? " %02x" : "%02x", bytes.u8(i));
  }
  // Contents that do not hold the element's fields: said so, never guessed.
  void tooShort(ByteView content) {
    t.addChar('\n');
    t.addFill(' ', kDetailIndent);
    t.add("(%zu content byte%s: too short for the element's fields)", content.size,
          content.size == 1 ? "" : "s");
  }
};

// Index of the octet that ends the extendable group starting at `from`
// (bit 8 set), or size when none does.
size_t groupEnd(ByteView bytes, size_t from) {
  while (from < bytes.size && !(bytes.u8(from) & 0x80)) ++from;
  return from;
}

void addBearer(Lines& l, const Q931Bearer& b) {
  l.named("coding standard", nameAt(kCodingNames, b.coding), b.coding, false);
  l.named("transfer capability", q931CapabilityName(b.capability), b.capability, true);
  l.named("transfer mode", nameAt(kModeNames, b.mode), b.mode, false);
  l.named("transfer rate", nameOf(kRateNames, b.rate), b.rate, true);
  if (b.hasMultiplier) l.number("rate multiplier", b.multiplier);
  if (b.hasLayer1) l.named("user information layer 1", nameOf(kLayer1Names, b.layer1), b.layer1, false);
}

void addChannel(Lines& l, const Q931Channel& c) {
  l.start("interface type");
  l.t.addText(c.primary ? "primary rate" : "basic");
  if (c.interfaceId) l.t.addText(", interface identified");
  l.start("preferred/exclusive");
  l.t.addText(c.exclusive ? "exclusive" : "preferred");
  l.start("D-channel");
  l.t.addText(c.dChannel ? "yes" : "no");
  l.named("channel selection", nameAt(c.primary ? kPrimarySelection : kBasicSelection, c.selection),
          c.selection, false);
  if (c.hasChannels) {
    if (c.isMap) l.hex("channel map", c.map);
    else l.number("channel number", c.number);
  }
}

void addNumber(Lines& l, const Q931Number& n) {
  l.named("type of number", nameAt(kNumberTypes, n.type), n.type, false);
  l.named("numbering plan", nameOf(kNumberPlans, n.plan), n.plan, false);
  if (n.hasPresentation) {
    l.named("presentation", nameAt(kPresentations, n.presentation), n.presentation, false);
    l.named("screening", nameAt(kScreenings, n.screening), n.screening, false);
  }
  if (n.hasReason) l.named("redirection reason", nameOf(kRedirectionReasons, n.reason), n.reason, false);
  l.quoted("digits", n.digits);
}

void addCause(Lines& l, const Q931Cause& c) {
  l.named("coding standard", nameAt(kCodingNames, c.coding), c.coding, false);
  l.named("location", q931LocationName(c.location), c.location, false);
  if (c.hasRecommendation) l.number("recommendation", c.recommendation);
  l.start("cause");
  l.t.add("%u '%s'", c.value, q931CauseText(c.value));
  if (!c.diagnostics.empty()) l.hex("diagnostics", c.diagnostics);
}

void addDateTime(Lines& l, const Q931DateTime& d, ByteView content) {
  if (!d.valid) {
    // Fields outside the calendar: shown as they are, not read as a date.
    l.hex("date/time (out of range, not decoded)", content);
    return;
  }
  l.start("date/time");
  l.t.add("%02u-%02u-%02u %02u:%02u", d.year, d.month, d.day, d.hour, d.minute);
  if (d.hasSecond) l.t.add(":%02u", d.second);
}

void addHlc(Lines& l, const Q931Hlc& h) {
  l.named("coding standard", nameAt(kCodingNames, h.coding), h.coding, false);
  l.number("interpretation", h.interpretation);
  l.number("presentation", h.presentation);
  const char* teleservice = h.coding == 0 ? nameOf(kTeleservices, h.characteristics) : nullptr;
  l.named("teleservice", teleservice, h.characteristics, true);
  if (h.hasExtended) {
    const char* extended = h.coding == 0 ? nameOf(kTeleservices, h.extended) : nullptr;
    l.named("extended teleservice", extended, h.extended, true);
  }
}

void addCallState(Lines& l, const Q931CallState& s) {
  l.named("coding standard", nameAt(kCodingNames, s.coding), s.coding, false);
  const char* name = q931CallStateName(s.state);
  if (name && !*name) name = nullptr;
  if (!name) name = nameOf(kGlobalCallStates, s.state);
  l.named("call state", name, s.state, false);
}

// Decodes one element into its detail lines; false when its contents are
// too short for the fields.
bool addDetail(Lines& l, unsigned key, ByteView content) {
  switch (key) {
    case kKeyBearer: {
      Q931Bearer b;
      if (!q931ReadBearer(content, b)) return false;
      addBearer(l, b);
      return true;
    }
    case kKeyChannel: {
      Q931Channel c;
      if (!q931ReadChannel(content, c)) return false;
      addChannel(l, c);
      return true;
    }
    case kKeyProgress: {
      Q931Progress p;
      if (!q931ReadProgress(content, p)) return false;
      l.named("coding standard", nameAt(kCodingNames, p.coding), p.coding, false);
      l.named("location", q931LocationName(p.location), p.location, false);
      l.named("description", nameOf(kProgressNames, p.description), p.description, false);
      return true;
    }
    case kKeyConnected:
    case kKeyCalling:
    case kKeyCalled:
    case kKeyRedirecting:
    case kKeyRedirection: {
      Q931Number n;
      if (!q931ReadNumber(content, n)) return false;
      // Only the elements that define octet 3a (3b) show it.
      if (key == kKeyCalled) n.hasPresentation = false;
      if (key != kKeyRedirecting) n.hasReason = false;
      addNumber(l, n);
      return true;
    }
    case kKeyCause: {
      Q931Cause c;
      if (!q931ReadCause(content, c)) return false;
      addCause(l, c);
      return true;
    }
    case kKeyDisplay:
      l.quoted("display", content);
      return true;
    case kKeyDate: {
      Q931DateTime d;
      if (!q931ReadDateTime(content, d)) return false;
      addDateTime(l, d, content);
      return true;
    }
    case kKeyNotify: {
      uint8_t v = 0;
      if (!q931ReadNotification(content, v)) return false;
      l.named("notification", nameOf(kNotificationNames, v), v, true);
      return true;
    }
    case kKeySignal: {
      uint8_t v = 0;
      if (!q931ReadSignal(content, v)) return false;
      l.named("signal", nameOf(kSignalNames, v), v, true);
      return true;
    }
    case kKeyHlc: {
      Q931Hlc h;
      if (!q931ReadHlc(content, h)) return false;
      addHlc(l, h);
      return true;
    }
    case kKeyCallState: {
      Q931CallState s;
      if (!q931ReadCallState(content, s)) return false;
      addCallState(l, s);
      return true;
    }
    case kKeyRestart: {
      uint8_t v = 0;
      if (!q931ReadRestart(content, v)) return false;
      l.named("restart class", nameOf(kRestartClasses, v), v, false);
      return true;
    }
    case kKeyUserUser: {
      Q931UserUser u;
      if (!q931ReadUserUser(content, u)) return false;
      l.named("protocol discriminator", nameOf(kUserProtocols, u.protocol), u.protocol, true);
      l.number("user information bytes", static_cast<unsigned>(u.length));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

bool q931ReadBearer(ByteView content, Q931Bearer& b) {
  if (content.size < 2) return false;
  b = Q931Bearer();
  b.coding = (content.u8(0) >> 5) & 3;
  b.capability = content.u8(0) & 0x1F;
  // Octet 4 follows the group of octet 3 (which ends at its bit 8).
  size_t at = groupEnd(content, 0) + 1;
  if (at >= content.size) return false;
  b.mode = (content.u8(at) >> 5) & 3;
  b.rate = content.u8(at) & 0x1F;
  size_t end = groupEnd(content, at);
  if (b.rate == 0x18 && end > at && at + 1 < content.size) {
    b.hasMultiplier = true;
    b.multiplier = content.u8(at + 1) & 0x7F;
  }
  at = end + 1;
  // Octet 5 carries layer identification 1 in bits 7 and 6.
  if (at < content.size && ((content.u8(at) >> 5) & 3) == 1) {
    b.hasLayer1 = true;
    b.layer1 = content.u8(at) & 0x1F;
  }
  return true;
}

bool q931ReadChannel(ByteView content, Q931Channel& c) {
  if (content.empty()) return false;
  c = Q931Channel();
  const uint8_t o3 = content.u8(0);
  c.interfaceId = (o3 & 0x40) != 0;
  c.primary = (o3 & 0x20) != 0;
  c.exclusive = (o3 & 0x08) != 0;
  c.dChannel = (o3 & 0x04) != 0;
  c.selection = o3 & 3;
  size_t at = 1;
  if (c.interfaceId) at = groupEnd(content, at) + 1;  // the identifier's octets
  if (c.primary && c.selection == 1 && !c.dChannel) {
    if (at >= content.size) return false;
    const uint8_t o32 = content.u8(at++);
    c.isMap = (o32 & 0x10) != 0;
    c.channelType = o32 & 0x0F;
    if (at >= content.size) return false;
    c.hasChannels = true;
    c.map = content.sub(at);
    c.number = content.u8(at) & 0x7F;
  }
  return true;
}

unsigned q931ChannelNumber(const Q931Channel& c) {
  if (!c.primary) return c.selection == 1 || c.selection == 2 ? c.selection : 0;
  return c.hasChannels && !c.isMap ? c.number : 0;
}

bool q931ReadProgress(ByteView content, Q931Progress& p) {
  if (content.size < 2) return false;
  p.coding = (content.u8(0) >> 5) & 3;
  p.location = content.u8(0) & 0x0F;
  p.description = content.u8(1) & 0x7F;
  return true;
}

bool q931ReadNumber(ByteView content, Q931Number& n) {
  if (content.empty()) return false;
  n = Q931Number();
  n.type = (content.u8(0) >> 4) & 7;
  n.plan = content.u8(0) & 0x0F;
  size_t end = groupEnd(content, 0);
  if (end == content.size) return false;  // no octet ends the group
  if (end >= 1) {
    n.hasPresentation = true;
    n.presentation = (content.u8(1) >> 5) & 3;
    n.screening = content.u8(1) & 3;
  }
  if (end >= 2) {
    n.hasReason = true;
    n.reason = content.u8(2) & 0x0F;
  }
  n.digits = content.sub(end + 1);
  return true;
}

bool q931ReadCause(ByteView content, Q931Cause& c) {
  c = Q931Cause();
  size_t end = groupEnd(content, 0);
  if (end + 1 >= content.size) return false;  // no cause value octet
  c.coding = (content.u8(0) >> 5) & 3;
  c.location = content.u8(0) & 0x0F;
  if (end >= 1) {
    c.hasRecommendation = true;
    c.recommendation = content.u8(1) & 0x7F;
  }
  c.value = content.u8(end + 1) & 0x7F;
  c.diagnostics = content.sub(end + 2);
  return true;
}

bool q931ReadDateTime(ByteView content, Q931DateTime& d) {
  if (content.size < 5) return false;
  d = Q931DateTime();
  d.year = content.u8(0);
  d.month = content.u8(1);
  d.day = content.u8(2);
  d.hour = content.u8(3);
  d.minute = content.u8(4);
  if (content.size >= 6) {
    d.hasSecond = true;
    d.second = content.u8(5);
  }
  d.valid = d.year <= 99 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 &&
            d.hour <= 23 && d.minute <= 59 && (!d.hasSecond || d.second <= 59);
  return true;
}

bool q931ReadHlc(ByteView content, Q931Hlc& h) {
  if (content.size < 2) return false;
  h = Q931Hlc();
  h.coding = (content.u8(0) >> 5) & 3;
  h.interpretation = (content.u8(0) >> 2) & 7;
  h.presentation = content.u8(0) & 3;
  h.characteristics = content.u8(1) & 0x7F;
  if (!(content.u8(1) & 0x80) && content.size >= 3) {
    h.hasExtended = true;
    h.extended = content.u8(2) & 0x7F;
  }
  return true;
}

bool q931ReadCallState(ByteView content, Q931CallState& s) {
  if (content.empty()) return false;
  s.coding = (content.u8(0) >> 6) & 3;
  s.state = content.u8(0) & 0x3F;
  return true;
}

bool q931ReadNotification(ByteView content, uint8_t& description) {
  if (content.empty()) return false;
  description = content.u8(0) & 0x7F;
  return true;
}

bool q931ReadSignal(ByteView content, uint8_t& signal) {
  if (content.empty()) return false;
  signal = content.u8(0);
  return true;
}

bool q931ReadRestart(ByteView content, uint8_t& restartClass) {
  if (content.empty()) return false;
  restartClass = content.u8(0) & 7;
  return true;
}

bool q931ReadUserUser(ByteView content, Q931UserUser& u) {
  if (content.empty()) return false;
  u.protocol = content.u8(0);
  u.length = content.size - 1;
  return true;
}

const char* q931CapabilityName(uint8_t capability) { return nameOf(kCapabilityNames, capability); }
const char* q931LocationName(uint8_t location) { return nameOf(kLocationNames, location); }

bool q931HasDetail(unsigned key) {
  switch (key) {
    case kKeyBearer: case kKeyCause: case kKeyCallState: case kKeyChannel: case kKeyProgress:
    case kKeyNotify: case kKeyDisplay: case kKeyDate: case kKeySignal: case kKeyConnected:
    case kKeyCalling: case kKeyCalled: case kKeyRedirecting: case kKeyRedirection:
    case kKeyRestart: case kKeyHlc: case kKeyUserUser:
      return true;
    default:
      return false;
  }
}

void q931AddIeDetail(TextBuf& text, uint8_t pd, unsigned key, ByteView content) {
  if (pd != 0x08 || !q931HasDetail(key)) return;
  // Composed apart and appended whole: a text that spills to its stream
  // takes the lines in one piece.
  FixedText<2048> lines;
  Lines l{lines};
  if (!addDetail(l, key, content)) {
    lines.clear();
    l.tooShort(content);
  }
  text.addBytes(lines.buf, lines.len);
}
