// Advice-of-charge arguments of the invoke components in a Facility
// element: ETSI AOC-S (31, 32), AOC-D (33, 34), AOC-E (35, 36) as EN 300 182
// encodes them, and the currency form of the charge operations 61 and 62.
// Every read is checked against the element table; an argument not in the
// standard's form is reported as such, never guessed at.
#include "decode/facility/etsi_aoc.h"

#include <cstring>

#include "decode/facility/rose_internal.h"
#include "base/nametable.h"
#include "base/safetext.h"
#include "base/textbuf.h"

const char* const kAocMultiplierNames[7] = {"oneThousandth", "oneHundredth", "oneTenth", "one",
                                            "ten",           "hundred",      "thousand"};

namespace {

constexpr const char* kBillingIds[] = {"normalCharging",
                                       "reverseCharging",
                                       "creditCardCharging",
                                       "callForwardingUnconditional",
                                       "callForwardingBusy",
                                       "callForwardingNoReply",
                                       "callDeflection",
                                       "callTransfer"};
constexpr const char* kChargedItems[] = {"basicCommunication", "callAttempt", "callSetup",
                                         "userToUserInfo", "operationOfSupplementaryServ"};
constexpr const char* kTimeScales[] = {"oneHundredthSecond", "oneTenthSecond", "oneSecond",
                                       "tenSeconds",         "oneMinute",      "oneHour",
                                       "twentyFourHours"};
constexpr const char* kVolumeUnits[] = {"octet", "segment", "message"};
constexpr const char* kChargingTypes[] = {"continuousCharging", "stepFunction"};
constexpr const char* kTypesOfCharging[] = {"subTotal", "total"};

constexpr NameEntry kOperationLabels[] = {
    {31, "AOC-S currency"},       {32, "AOC-S special arrangement"},
    {33, "AOC-D currency"},       {34, "AOC-D charging units"},
    {35, "AOC-E currency"},       {36, "AOC-E charging units"},
    {61, "final charge"},         {62, "interim charge"},
};

constexpr uint8_t kProfileEtsi = 0x91, kProfileQsig = 0x9F;
constexpr unsigned kDetailIndent = 30;

// The element table seen as a tree: child and sibling indexes, -1 for none.
struct Tree {
  const BerTable& t;
  int child(int i) const {
    if (i < 0) return -1;
    BerCursor c{&t, static_cast<uint8_t>(i)};
    return berFirstChild(c) == 0 ? c.index : -1;
  }
  int next(int i) const {
    if (i < 0) return -1;
    BerCursor c{&t, static_cast<uint8_t>(i)};
    return berNextSibling(c) == 0 ? c.index : -1;
  }
  int tag(int i) const { return i < 0 ? -1 : berTag(t, static_cast<unsigned>(i)); }
  ByteView content(int i) const { return berContent(t, static_cast<unsigned>(i)); }
  // An INTEGER or ENUMERATED of 1 to 4 content bytes within 0..limit.
  bool number(int i, uint32_t limit, uint32_t& value) const {
    if (i < 0) return false;
    const uint32_t n = t.entries[i].contentLength;
    if (n < 1 || n > 4 || content(i).size != n) return false;
    const int32_t v = berIntValue(content(i), n);
    if (v < 0 || static_cast<uint32_t>(v) > limit) return false;
    value = static_cast<uint32_t>(v);
    return true;
  }
  bool isNull(int i, int wanted) const { return tag(i) == wanted && t.entries[i].contentLength == 0; }
};

constexpr uint32_t kMax24 = 16777215;

// Amount ::= SEQUENCE { currencyAmount [1], multiplier [2] }
bool readAmount(const Tree& k, int amount, AocCharge& c) {
  int a = k.child(amount);
  int m = k.next(a);
  uint32_t mult = 0;
  if (k.tag(a) != 0x81 || k.tag(m) != 0x82 || !k.number(a, kMax24, c.amount) ||
      !k.number(m, 6, mult))
    return false;
  c.multiplier = static_cast<uint8_t>(mult);
  return true;
}

bool readCurrencyText(const Tree& k, int i, AocCharge& c) {
  if (k.tag(i) != 0x81) return false;
  ByteView text = k.content(i);
  if (text.size < 1 || text.size > 10 || text.size != k.t.entries[i].contentLength) return false;
  std::memcpy(c.currency, text.data, text.size);
  c.currency[text.size] = 0;
  return true;
}

// RecordedCurrency ::= SEQUENCE { rCurrency [1] Currency, rAmount [2] Amount }
bool readRecordedCurrency(const Tree& k, int rc, AocCharge& c) {
  int cur = k.child(rc);
  int amount = k.next(cur);
  if (!readCurrencyText(k, cur, c) || k.tag(amount) != 0xA2 || !readAmount(k, amount, c)) return false;
  c.kind = AocCharge::kCurrency;
  return true;
}

// RecordedUnitsList ::= SEQUENCE OF SEQUENCE { CHOICE { units INTEGER,
// notAvailable NULL }, typeOfUnit INTEGER OPTIONAL }: the units added up.
bool readUnitsList(const Tree& k, int list, AocCharge& c) {
  bool any = false;
  unsigned entries = 0;
  c.units = 0;
  for (int e = k.child(list); e >= 0; e = k.next(e)) {
    if (k.tag(e) != 0x30 || ++entries > 32) return false;
    int v = k.child(e);
    uint32_t units = 0;
    if (k.tag(v) == 0x02) {
      if (!k.number(v, kMax24, units)) return false;
      c.units += units;
      any = true;
    } else if (!k.isNull(v, 0x05)) {
      return false;
    }
    int type = k.next(v);
    uint32_t unitType = 0;
    if (type >= 0 && (k.tag(type) != 0x02 || !k.number(type, 16, unitType))) return false;
  }
  if (entries == 0) return false;
  c.kind = any ? AocCharge::kUnits : AocCharge::kNotAvailable;
  return true;
}

bool readBilling(const Tree& k, int i, uint8_t tag, uint32_t limit, AocCharge& c) {
  if (i < 0) return true;
  uint32_t v = 0;
  if (k.tag(i) != tag || !k.number(i, limit, v)) return false;
  c.billingId = static_cast<int>(v);
  return true;
}

// AOC-D: CHOICE { chargeNotAvailable NULL, freeOfCharge [1] NULL,
// specific SEQUENCE { recorded [1], typeOfChargingInfo [2], billingId [3] OPTIONAL } }
bool readAocD(const Tree& k, int arg, bool units, AocCharge& c) {
  if (k.isNull(arg, 0x05)) return c.kind = AocCharge::kNotAvailable, true;
  if (k.isNull(arg, 0x81)) return c.kind = AocCharge::kFree, true;
  if (k.tag(arg) != 0x30) return false;
  int recorded = k.child(arg);
  int type = k.next(recorded);
  if (k.tag(recorded) != 0xA1) return false;
  if (!(units ? readUnitsList(k, recorded, c) : readRecordedCurrency(k, recorded, c))) return false;
  uint32_t t = 0;
  if (k.tag(type) != 0x82 || !k.number(type, 1, t)) return false;
  c.hasTypeOfCharging = true;
  c.typeOfCharging = static_cast<uint8_t>(t);
  return readBilling(k, k.next(type), 0x83, 2, c) && k.next(k.next(type)) < 0;
}

// AOC-E: CHOICE { chargeNotAvailable NULL, info SEQUENCE { CHOICE {
// freeOfCharge [1] NULL, specific SEQUENCE { recorded [1], billingId [2]
// OPTIONAL } }, chargingAssociation OPTIONAL } }
bool readAocE(const Tree& k, int arg, bool units, AocCharge& c) {
  c.final = true;
  if (k.isNull(arg, 0x05)) return c.kind = AocCharge::kNotAvailable, true;
  if (k.tag(arg) != 0x30) return false;
  int choice = k.child(arg);
  if (k.isNull(choice, 0x81)) {
    c.kind = AocCharge::kFree;
  } else if (k.tag(choice) == 0x30) {
    int recorded = k.child(choice);
    if (k.tag(recorded) != 0xA1) return false;
    if (!(units ? readUnitsList(k, recorded, c) : readRecordedCurrency(k, recorded, c))) return false;
    int billing = k.next(recorded);
    if (!readBilling(k, billing, 0x82, 7, c) || (billing >= 0 && k.next(billing) >= 0)) return false;
  } else {
    return false;
  }
  // chargingAssociation: chargeIdentifier INTEGER or chargedNumber [0].
  int association = k.next(choice);
  if (association >= 0) {
    if (k.tag(association) == 0x02) {
      const uint32_t n = k.t.entries[association].contentLength;
      if (n < 1 || n > 2) return false;
      c.hasChargeIdentifier = true;
      c.chargeIdentifier = berIntValue(k.content(association), n);
    } else if (k.tag(association) != 0xA0) {
      return false;
    }
    if (k.next(association) >= 0) return false;
  }
  return true;
}

// The charge operations 61 and 62: the form the currency reader knows, the
// currency text taken from beside the amount.
bool readChargeOperation(const Tree& k, int arg, uint16_t op, AocCharge& c) {
  RoseCurrency cur;
  if (roseReadCurrency(k.t, static_cast<unsigned>(arg), roseKey(1, op), cur) != 0) return false;
  c.final = op == 61;
  int choice = k.child(arg);
  if (k.tag(choice) == 0x80) return c.kind = AocCharge::kNotAvailable, true;
  if (k.tag(choice) == 0x81) return c.kind = AocCharge::kFree, true;
  c.kind = AocCharge::kCurrency;
  c.amount = cur.amount;
  c.multiplier = cur.multiplier;
  // The currency text is kept when it is there in its form.
  readCurrencyText(k, k.child(k.child(choice)), c);
  return true;
}

bool readCharge(const Tree& k, int arg, uint16_t op, AocCharge& c) {
  c = AocCharge();
  c.operation = op;
  switch (op) {
    case 33: return readAocD(k, arg, false, c);
    case 34: return readAocD(k, arg, true, c);
    case 35: return readAocE(k, arg, false, c);
    case 36: return readAocE(k, arg, true, c);
    case 61:
    case 62: return readChargeOperation(k, arg, op, c);
    default: return false;
  }
}

// An invoke component: invokeId, optional linkedId [0], a local operation
// value, the argument. Operations named by object identifier are not charging
// operations of these families.
bool invokeOperation(const Tree& k, int invoke, uint16_t& op, int& arg) {
  int id = k.child(invoke);
  if (k.tag(id) != 0x02) return false;
  int value = k.next(id);
  if (k.tag(value) == 0x80) value = k.next(value);
  uint32_t v = 0;
  if (k.tag(value) != 0x02 || !k.number(value, 0xFFFF, v)) return false;
  op = static_cast<uint16_t>(v);
  arg = k.next(value);
  return arg >= 0;
}

bool isChargeOperation(uint8_t profile, uint16_t op) {
  if (op == 61 || op == 62) return profile == kProfileEtsi || profile == kProfileQsig;
  return profile == kProfileEtsi && op >= 31 && op <= 36;
}

// Walks the invoke components; f(op, arg) for each charging one.
template <typename F>
void eachChargeInvoke(const BerTable& table, uint8_t profile, F f) {
  const Tree k{table};
  if (!berPresent(table, 0)) return;
  for (int top = 0; top >= 0; top = k.next(top)) {
    if (k.tag(top) != 0xA1) continue;
    uint16_t op = 0;
    int arg = -1;
    if (invokeOperation(k, top, op, arg) && isChargeOperation(profile, op)) f(k, op, arg);
  }
}

bool readTable(ByteView facility, BerTable& table, uint8_t& profile) {
  if (facility.size < 2) return false;
  profile = facility.u8(0);
  if (profile != kProfileEtsi && profile != kProfileQsig) return false;
  const uint8_t r = berReadElements(table, facility.sub(1), kBerCapacity, kBerDepthLimit);
  return r == kBerReadOk || r == kBerReadSyntax;
}

void startLine(TextBuf& t, unsigned extra = 0) {
  t.addChar('\n');
  t.addFill(' ', kDetailIndent + extra);
}

void addMoney(TextBuf& t, const AocCharge& c) {
  t.addChar('\'');
  safeTextAdd(t, c.currency);
  t.add("' %u x %s", c.amount, kAocMultiplierNames[c.multiplier]);
}

void addCharge(TextBuf& t, const AocCharge& c) {
  switch (c.kind) {
    case AocCharge::kNotAvailable: t.addText("charge not available"); break;
    case AocCharge::kFree: t.addText("free of charge"); break;
    case AocCharge::kCurrency: addMoney(t, c); break;
    case AocCharge::kUnits: t.add("%u unit%s", c.units, c.units == 1 ? "" : "s"); break;
    case AocCharge::kNone: break;
  }
  if (c.hasTypeOfCharging) t.add(", %s", kTypesOfCharging[c.typeOfCharging]);
  if (c.billingId >= 0) t.add(", billing id %s", nameAt(kBillingIds, static_cast<unsigned>(c.billingId), "?"));
  if (c.hasChargeIdentifier) t.add(", charge identifier %d", c.chargeIdentifier);
}

// Time ::= SEQUENCE { lengthOfTimeUnit [1], scale [2] }
bool addTime(const Tree& k, TextBuf& t, int time) {
  int length = k.child(time);
  int scale = k.next(length);
  uint32_t n = 0, s = 0;
  if (k.tag(length) != 0x81 || k.tag(scale) != 0x82 || !k.number(length, kMax24, n) ||
      !k.number(scale, 6, s))
    return false;
  t.add("%u x %s", n, kTimeScales[s]);
  return true;
}

// One AOCSCurrencyInfo: chargedItem, then the kind of rate.
bool addAocSEntry(const Tree& k, TextBuf& t, int entry) {
  int item = k.child(entry);
  int rate = k.next(item);
  uint32_t itemValue = 0;
  if (k.tag(item) != 0x0A || !k.number(item, 4, itemValue) || rate < 0) return false;
  t.add("%s: ", kChargedItems[itemValue]);
  AocCharge c;
  switch (k.tag(rate)) {
    case 0x02: {
      uint32_t code = 0;
      if (!k.number(rate, 10, code)) return false;
      t.add("special charging code %u", code);
      return true;
    }
    case 0x84: t.addText("free of charge"); return k.isNull(rate, 0x84);
    case 0x85: t.addText("currency information not available"); return k.isNull(rate, 0x85);
    case 0xA1: {  // duration: currency, amount, charging type, time, granularity
      int cur = k.child(rate), amount = k.next(cur), type = k.next(amount), time = k.next(type);
      uint32_t ct = 0;
      if (!readCurrencyText(k, cur, c) || k.tag(amount) != 0xA2 || !readAmount(k, amount, c) ||
          k.tag(type) != 0x83 || !k.number(type, 1, ct) || k.tag(time) != 0xA4)
        return false;
      t.addText("duration ");
      addMoney(t, c);
      t.addText(" per ");
      if (!addTime(k, t, time)) return false;
      t.add(", %s", kChargingTypes[ct]);
      int granularity = k.next(time);
      if (granularity >= 0) {
        if (k.tag(granularity) != 0xA5) return false;
        t.addText(", granularity ");
        if (!addTime(k, t, granularity)) return false;
      }
      return true;
    }
    case 0xA2: {  // flat rate: currency, amount
      int cur = k.child(rate), amount = k.next(cur);
      if (!readCurrencyText(k, cur, c) || k.tag(amount) != 0xA2 || !readAmount(k, amount, c)) return false;
      t.addText("flat rate ");
      addMoney(t, c);
      return true;
    }
    case 0xA3: {  // volume rate: currency, amount, volume unit
      int cur = k.child(rate), amount = k.next(cur), unit = k.next(amount);
      uint32_t u = 0;
      if (!readCurrencyText(k, cur, c) || k.tag(amount) != 0xA2 || !readAmount(k, amount, c) ||
          k.tag(unit) != 0x83 || !k.number(unit, 2, u))
        return false;
      t.addText("volume rate ");
      addMoney(t, c);
      t.add(" per %s", kVolumeUnits[u]);
      return true;
    }
    default:
      return false;
  }
}

void addNotDecoded(TextBuf& t, size_t rollback) {
  t.truncate(rollback);
  t.addText("argument not in the standard's form, not decoded");
}

void addAocS(const Tree& k, TextBuf& t, uint16_t op, int arg) {
  startLine(t);
  t.add("%s:", nameOf(kOperationLabels, op));
  const size_t list = t.len;
  t.addChar(' ');
  const size_t head = t.len;
  if (k.isNull(arg, 0x05)) {
    t.addText("charge not available");
    return;
  }
  if (op == 32) {
    uint32_t v = 0;
    if (k.tag(arg) == 0x02 && k.number(arg, 10, v)) t.add("special arrangement %u", v);
    else addNotDecoded(t, head);
    return;
  }
  if (k.tag(arg) != 0x30 || k.child(arg) < 0) return addNotDecoded(t, head);
  // The list: one line per charged item below the label.
  t.truncate(list);
  unsigned n = 0;
  for (int e = k.child(arg); e >= 0; e = k.next(e)) {
    startLine(t, 2);
    if (k.tag(e) != 0x30 || ++n > 10 || !addAocSEntry(k, t, e)) {
      t.truncate(list);
      t.addChar(' ');
      return addNotDecoded(t, t.len);
    }
  }
}

}  // namespace

bool aocFindCharge(ByteView facility, AocCharge& charge) {
  BerTable table;
  uint8_t profile = 0;
  if (!readTable(facility, table, profile)) return false;
  bool found = false;
  eachChargeInvoke(table, profile, [&](const Tree& k, uint16_t op, int arg) {
    AocCharge c;
    if (op != 31 && op != 32 && readCharge(k, arg, op, c)) {
      charge = c;
      found = true;
    }
  });
  return found;
}

void aocAddFacilityDetail(TextBuf& out, ByteView facility) {
  BerTable table;
  uint8_t profile = 0;
  if (!readTable(facility, table, profile)) return;
  // Each argument is composed apart (a failed read takes back what it
  // composed) and appended whole.
  FixedText<2048> text;
  eachChargeInvoke(table, profile, [&](const Tree& k, uint16_t op, int arg) {
    text.clear();
    if (op == 31 || op == 32) {
      addAocS(k, text, op, arg);
    } else {
      startLine(text);
      text.add("%s: ", nameOf(kOperationLabels, op));
      const size_t head = text.len;
      AocCharge c;
      if (readCharge(k, arg, op, c)) addCharge(text, c);
      else addNotDecoded(text, head);
    }
    out.addBytes(text.buf, text.len);
  });
}
