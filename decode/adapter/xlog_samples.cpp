// Eye-pattern and audio samples: qualifier = channel, W1 = n, 16-bit samples
// at 4. Sample counts past the entry copy show the samples inside it.
#include <cstdio>

#include "decode/adapter/xlog.h"
#include "decode/adapter/xlog_codes.h"
#include "base/textbuf.h"

namespace {

constexpr size_t kSamplesOffset = 4;
constexpr size_t kAudioBytesPerLine = 20;

// Hex digit of a 4-bit value with its bits reversed.
constexpr char reversedDigit(unsigned v) {
  return hexDigit(((v & 1u) << 3) | ((v & 2u) << 1) | ((v & 4u) >> 1) | ((v & 8u) >> 3), true);
}

// "[*,*] " without a channel, "[*,%d] " with one.
void printChannelTag(TextBuf& text, int channel) {
  if (channel)
    text.add("[*,%d] ", channel);
  else
    text.addText("[*,*] ");
}

}  // namespace

void xlogPrintEyeSamples(TextBuf& text, ByteView e) {
  bool cut = false;
  size_t n = xlogBoundedCount(e, kSamplesOffset, e.le16(2), &cut);
  printChannelTag(text, e.s8(1));
  text.addText("EYE");
  for (size_t i = 0; i < n; i += 2) {
    text.addChar(' ');
    addHex(text, e.le16(kSamplesOffset + i), 4, true);  // " %04X"
  }
  if (cut) text.addText(kXlogLengthError);
}

void xlogPrintAudioSamples(TextBuf& text, ByteView e) {
  int channel = e.s8(1);
  unsigned claimed = e.le16(2);
  if (channel)
    text.add("Audio%d (%03d)", channel, static_cast<int>(claimed));
  else
    text.add("Audio (%03d)", static_cast<int>(claimed));
  bool cut = false;
  size_t n = xlogBoundedCount(e, kSamplesOffset, claimed, &cut);
  for (size_t start = 0; start < n; start += kAudioBytesPerLine) {
    size_t end = n - start > kAudioBytesPerLine ? start + kAudioBytesPerLine : n;
    text.add("\n  (%04d) - ", static_cast<int>(start));
    printChannelTag(text, channel);
    text.addText("SAMPLE[]");
    for (size_t i = start; i < end; i += 2) {
      uint8_t lo = e.u8(kSamplesOffset + i), hi = e.u8(kSamplesOffset + i + 1);
      const char sample[5] = {' ', reversedDigit(hi), reversedDigit(hi >> 4), reversedDigit(lo),
                              reversedDigit(lo >> 4)};
      text.addBytes(sample, sizeof sample);
    }
  }
  if (cut) text.addText(kXlogLengthError);
}
