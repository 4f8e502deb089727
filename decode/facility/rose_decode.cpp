// Facility element entry: protocol profile, element table, and one handler
// per ROSE component kind.
#include "decode/facility/rose.h"

#include "decode/events.h"
#include "decode/facility/rose_internal.h"
#include "base/nametable.h"
#include "base/digits.h"

namespace {

constexpr const char* kInterpretationTexts[] = {
    "discardAnyUnrecognisedPdu", "clearCallIfAnyInvokePduNotRecognised",
    "rejectAnyUnrecognisedPdu"};
constexpr const char* kGeneralProblems[] = {"unrecognisedAPDU", "mistypedAPDU",
                                            "badlyStructuredAPDU"};
constexpr const char* kInvokeProblems[] = {
    "duplicateInvokation", "unrecognisedOperation", "mistypedArgument", "resourceLimitation",
    "initiatorReleasing", "inrecognisedLinkedIdentifier", "linkedResponseUnexpected",
    "unexpectedChildOperation"};
constexpr const char* kReturnResultProblems[] = {"unrecognisedInvocation",
                                                 "resultResponseUnexpected", "mistypedResult"};
constexpr const char* kReturnErrorProblems[] = {"unrecognisedInvocation",
                                                "errorResponseUnexpected", "unrecognisedError",
                                                "unexpectedError", "mistypedParameter"};
constexpr const char* kEntityNames[] = {"endPINX", "anyTypeOfPINX"};

struct Component {
  TextBuf& text;
  const BerTable& t;
  unsigned index;
  uint8_t profile;
  FacilityComponent* event;  // nullptr when nobody listens
  const BerElement& e() const { return t.entries[index]; }
  BerIndentText line(unsigned extra = 0) const { return berIndent(e().depth + extra); }
  unsigned indent() const { return berIndentWidth(e().depth); }
  int length() const { return static_cast<int>(static_cast<int32_t>(e().contentLength)); }
};

// The component's invoke id (its first child, a short integer) and, once
// the header is read, its operation.
void noteInvokeId(const Component& k) {
  if (!k.event) return;
  BerCursor c{&k.t, static_cast<uint8_t>(k.index)};
  if (berFirstChild(c) != 0 || berTagAt(c) != 0x02 || berAt(c).contentLength > 2) return;
  k.event->invokeId.set(berIntValue(berContentAt(c), berAt(c).contentLength));
}

void noteOperation(const Component& k, uint32_t key) {
  if (!k.event) return;
  char digits[8];
  const char* name = roseOperationName(key, digits);
  k.event->op.set(key & 0xFFFF);
  k.event->opName = name == digits ? nullptr : name;  // digits is this frame's
}

void decodeArgument(const Component& k, unsigned arg, uint32_t key) {
  TextBuf& text = k.text;
  const unsigned depth = k.t.entries[arg].depth;
  if (roseIsCurrencyKey(key)) {
    RoseCurrency cur;
    if (roseReadCurrency(k.t, arg, key, cur) == 0) {
      if (k.event) {
        k.event->amount.set(cur.amount);
        k.event->multiplier.set(cur.multiplier);
      }
      addLine(text, berIndentWidth(depth + 1), "CurrencyAmount 0x%x", cur.amount);
      addLine(text, berIndentWidth(depth + 1), "Multiplier %s",
                   kRoseMultiplierNames[cur.multiplier]);
    }
  } else if (key == roseKey(0, 85)) {
    RoseCommonInfo info;
    if (roseReadCommonInfo(k.t, arg, info) == 0) {
      berDumpElements(text, k.t, arg);
      if (info.hasFeature)
        berHexDump(text, ByteView(info.feature, info.count), info.count, "featureIdentifier",
                   berIndent(depth + 1).s, 0);
    }
  } else {
    berDumpElements(text, k.t, arg);
  }
}

void decodeInvoke(const Component& k) {
  // "A1 Invoke(%.3d):", composed whole for the lengths of three digits.
  if (k.length() >= 0 && k.length() <= 999) {
    berLineStart(k.text, k.e().depth);
    k.text.addText("A1 Invoke(");
    addDec(k.text, static_cast<unsigned>(k.length()), 3);
    k.text.addText("):");
  } else {
    addLine(k.text, k.indent(), "A1 Invoke(%.3d):", k.length());
  }
  noteInvokeId(k);
  BerCursor c{&k.t, static_cast<uint8_t>(k.index)};
  uint32_t key = 0;
  const int r = roseReadInvokeHeader(k.text, c, k.profile, key);
  if (r == kRoseHeaderArgument || r == kRoseHeaderOidDone || r == kRoseHeaderLocalDone) noteOperation(k, key);
  switch (r) {
    case kRoseHeaderArgument:
      rosePrintOperation(k.text, berAt(c).depth, key);
      decodeArgument(k, c.index, key);
      break;
    case kRoseHeaderOidDone:
    case kRoseHeaderLocalDone: {
      // Nothing follows the value: the line goes at the depth of the last
      // element of the whole table, where the sibling search ends.
      BerCursor last = c;
      berNextSibling(last);
      rosePrintOperation(k.text, berAt(last).depth, key);
      break;
    }
    case kRoseHeaderUnmapped:
      berDumpElements(k.text, k.t, c.index);
      break;
    case kRoseHeaderUnmappedDone:
      break;  // nothing follows the identifier
    default:
      addLine(k.text, k.indent(), "Parse Error2 %x", static_cast<unsigned>(r));
      berHexDump(k.text, berWhole(k.t, k.index), berWhole(k.t, k.index).size, nullptr,
                 k.line().s, 0);
      break;
  }
}

void decodeReturnResult(const Component& k) {
  addLine(k.text, k.indent(), "A2 ReturnResult APDU(%.3d):", k.length());
  noteInvokeId(k);
  BerCursor c{&k.t, static_cast<uint8_t>(k.index)};
  uint32_t key = 0;
  const int r = roseReadReplyHeader(k.text, c, k.profile, key);
  if (r == kRoseHeaderArgument || r == kRoseHeaderOidDone || r == kRoseHeaderLocalDone) noteOperation(k, key);
  if (r != kRoseHeaderArgument) return;
  rosePrintOperation(k.text, berAt(c).depth, key);
  berDumpElements(k.text, k.t, c.index);
}

void decodeReturnError(const Component& k) {
  addLine(k.text, k.indent(), "A3 ReturnError APDU(%.3d):", k.length());
  noteInvokeId(k);
  BerCursor c{&k.t, static_cast<uint8_t>(k.index)};
  uint32_t key = 0;
  if (roseReadReplyHeader(k.text, c, k.profile, key) != kRoseHeaderArgument) return;
  // The error value: a local value after the invoke id.
  if (k.event && berTagAt(c) == 0x02 && berAt(c).contentLength >= 1 && berAt(c).contentLength <= 2)
    k.event->error.set(berIntValue(berContentAt(c), berAt(c).contentLength));
  berDumpElements(k.text, k.t, c.index);
}

void decodeReject(const Component& k) {
  addLine(k.text, k.indent(), "A4 Reject APDU(%.3d):", k.length());
  noteInvokeId(k);
  BerCursor c{&k.t, static_cast<uint8_t>(k.index)};
  uint32_t key = 0;
  if (roseReadReplyHeader(k.text, c, k.profile, key) != kRoseHeaderArgument) return;
  const uint8_t tag = berTagAt(c);
  const ByteView content = berContentAt(c);
  const char* kind = nullptr;
  const char* text = nullptr;
  const uint8_t v = content.u8(0);
  switch (tag) {
    case 0x80: kind = "GeneralProblem"; text = nameAt(kGeneralProblems, v); break;
    case 0x81: kind = "InvokeProblem"; text = nameAt(kInvokeProblems, v); break;
    case 0x82: kind = "ReturnResultProblem"; text = nameAt(kReturnResultProblems, v); break;
    case 0x83: kind = "ReturnErrorProblem"; text = nameAt(kReturnErrorProblems, v); break;
    default:
      addLine(k.text, berIndentWidth(berAt(c).depth), "%2.2x unknown value ", tag);
      return;
  }
  if (text && !content.empty())
    addLine(k.text, berIndentWidth(berAt(c).depth), "%2.2x %s %s", tag, kind, text);
}

void decodeInterpretation(const Component& k) {
  addLine(k.text, k.indent(), "8B Interpretation(%.3d):", k.length());
  const ByteView content = berContent(k.t, k.index);
  if (content.empty()) return;
  const uint8_t v = content.u8(0);
  if (const char* text = nameAt(kInterpretationTexts, v))
    k.text.add("%s%2.2x %s", k.line(1).s, v, text);
  else
    k.text.add("%sunknown Interpretation %x", k.line(1).s, v);
}

void printAddress(const Component& k, unsigned address, const char* text) {
  addLine(k.text, berIndentWidth(k.t.entries[address].depth), "%s", text);
  BerCursor c{&k.t, static_cast<uint8_t>(address)};
  if (berFirstChild(c) == 0) berDumpElements(k.text, k.t, c.index);
}

void decodeNfe(const Component& k) {
  addLine(k.text, k.indent(), "AA NFE(%.3d):", k.length());
  RoseNfe nfe;
  if (roseReadNfe(k.t, k.index, nfe) != 0) return;
  addLine(k.text, berIndentWidth(k.t.entries[nfe.source].depth), "80 Source Entity %s",
               kEntityNames[nfe.sourceEntity]);
  if (nfe.hasSourceAddress) printAddress(k, nfe.sourceAddress, "A1 Source Entity Address ");
  addLine(k.text, berIndentWidth(k.t.entries[nfe.destination].depth), "82 Destination Entity %s",
               kEntityNames[nfe.destinationEntity]);
  if (nfe.hasDestinationAddress)
    printAddress(k, nfe.destinationAddress, "A3 Destination Entity Address ");
}

// The event's entry for a component of this tag, or nullptr.
FacilityComponent* eventComponent(Q931Event* event, uint8_t tag) {
  if (!event) return nullptr;
  switch (tag) {
    case 0xA1: return event->addComponent(FacilityComponentKind::Invoke);
    case 0xA2: return event->addComponent(FacilityComponentKind::ReturnResult);
    case 0xA3: return event->addComponent(FacilityComponentKind::ReturnError);
    case 0xA4: return event->addComponent(FacilityComponentKind::Reject);
    default: return nullptr;
  }
}

}  // namespace

void roseDecodeFacility(TextBuf& text, ByteView element, Q931Event* event) {
  const uint8_t length = element.u8(0);
  const uint8_t profile = element.u8(1);
  if (profile != 0x91 && profile != 0x9F && profile != 0x90) {
    addLine(text, berIndentWidth(0), "Unknown Protocol Profile %2x", profile);
    return;
  }
  // Components are bytes 2..L; a view shorter than the element cuts them.
  const ByteView components = element.sub(2, length >= 2 ? length - 1u : 0u);
  BerTable table;
  const uint8_t r = berReadElements(table, components, kBerCapacity, kBerDepthLimit);
  if (r == kBerReadSyntax) {
    addLine(text, berIndentWidth(0), "!!!!!Syntaxerror detected!!!!!");
  } else if (r != kBerReadOk) {
    addLine(text, berIndentWidth(0), "Parse Error1 %x", r);
    return;
  }
  // "%2x Protocol Profile ", composed whole.
  berLineStart(text, 0);
  if (profile < 0x10) text.addChar(' ');
  addHex(text, profile, 1, false);
  text.addText(" Protocol Profile ");
  if (!berPresent(table, 0)) return;
  BerCursor top{&table, 0};
  do {
    const Component k{text, table, top.index, profile, eventComponent(event, berTag(table, top.index))};
    switch (berTag(table, top.index)) {
      case 0xA1: decodeInvoke(k); break;
      case 0xA2: decodeReturnResult(k); break;
      case 0xA3: decodeReturnError(k); break;
      case 0xA4: decodeReject(k); break;
      case 0x8B: decodeInterpretation(k); break;
      case 0xAA: decodeNfe(k); break;
      default: berDumpElements(text, table, top.index); break;
    }
  } while (berNextSibling(top) == 0);
}
