// gen_trace: writes a large raw debug file for the benchmark.
//
//   gen_trace --mix SAMPLE OUT [--size N]   replays SAMPLE's records over and over
//   gen_trace --text OUT [--size N]         text records only
//   gen_trace --hex OUT [--size N]          binary records of class 14 (hex
//                                           dumps), 2048 pseudo-random bytes each
//   gen_trace --ppp OUT [--count N] [--pcap P]   PPP LCP Configure-Requests
//   gen_trace --q931 OUT [--count N] [--pcap P]  Q.931 messages with ETSI
//                                                facilities in code-21 records
//
// With --pcap the same frames go to P as well (LINKTYPE_PPP 9, or
// LINKTYPE_LAPD 203 behind an I-frame header), for other decoders to read.
//
// Every record gets a fresh consecutive sequence number and a file time one
// millisecond after the one before, so the interpreter sees a clean trace
// with no gap lines. N is a byte count with an optional K, M or G suffix
// (default 256M); --count N gives the number of frames (default 100000).
// Prints "records R bytes B" when done.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/record.h"

namespace {

struct SampleRecord {
  uint16_t driverId;
  uint16_t typeWord;
  std::vector<uint8_t> payload;
};

// 2026-01-15 08:00:00 UTC as a file time; one millisecond per record.
constexpr uint64_t kStartTime = 134129376000000000ull;
constexpr uint64_t kStep = 10000;

int usage() {
  std::fputs("usage: gen_trace --mix SAMPLE OUT [--size N[K|M|G]]\n"
             "       gen_trace --text|--hex OUT [--size N[K|M|G]]\n"
             "       gen_trace --ppp|--q931 OUT [--count N] [--pcap FILE]\n",
             stderr);
  return 2;
}

bool parseSize(const char* s, uint64_t& size) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (errno || end == s) return false;
  if (*end == 'K' || *end == 'k') v <<= 10, ++end;
  else if (*end == 'M' || *end == 'm') v <<= 20, ++end;
  else if (*end == 'G' || *end == 'g') v <<= 30, ++end;
  size = v;
  return *end == 0 && v > 0;
}

// The well-formed records of a raw debug file, in the current form. Corrupt
// framing ends the list; records of an invalid driver class are left out,
// since the interpreter would only skip them.
bool loadSample(const char* name, std::vector<SampleRecord>& records) {
  FILE* f = std::fopen(name, "rb");
  if (!f) {
    std::fprintf(stderr, "gen_trace: cannot open %s: %s\n", name, std::strerror(errno));
    return false;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  std::fclose(f);

  uint8_t scratch[kMaxRecordSize];
  size_t off = 0;
  while (data.size() - off >= kRecordHeaderSize) {
    ByteView v(data.data() + off, data.size() - off);
    bool current = v.le16(10) == kFormatMarker;
    size_t length = current ? v.le16(8) : v.le32(8);
    if (length > (current ? kMaxPayload : kMaxOldPayload)) break;
    size_t total = current ? recordLength(length) : oldRecordLength(length);
    if (total > v.size) break;
    const uint8_t* bytes = data.data() + off;
    if (!current) {
      recordConvertOld(bytes, scratch);
      bytes = scratch;
    }
    DebugRecord r = recordFromBytes(bytes);
    if (r.driverClass() >= 1 && r.driverClass() <= 32)
      records.push_back({r.driverId, r.typeWord, std::vector<uint8_t>(r.payload, r.payload + r.length)});
    off += total;
  }
  if (records.empty()) {
    std::fprintf(stderr, "gen_trace: %s holds no usable records\n", name);
    return false;
  }
  return true;
}

struct Writer {
  FILE* out;
  std::vector<uint8_t> buf;
  uint64_t bytes = 0, records = 0;
  bool ok = true;

  void add(uint16_t driverId, uint16_t typeWord, const uint8_t* payload, size_t length) {
    DebugRecord r;
    uint64_t t = kStartTime + records * kStep;
    r.timeLow = static_cast<uint32_t>(t);
    r.timeHigh = static_cast<uint32_t>(t >> 32);
    r.length = static_cast<uint16_t>(length);
    r.driverId = driverId;
    r.typeWord = typeWord;
    r.sequence = static_cast<uint32_t>(records + 1);
    size_t total = recordLength(length);
    size_t at = buf.size();
    buf.resize(at + total, 0);
    recordWriteHeader(r, buf.data() + at);
    if (length) std::memcpy(buf.data() + at + kRecordHeaderSize, payload, length);
    bytes += total;
    ++records;
    if (buf.size() >= (1u << 20)) flush();
  }
  void flush() {
    if (!buf.empty() && std::fwrite(buf.data(), 1, buf.size(), out) != buf.size()) ok = false;
    buf.clear();
  }
};

// Text lines of the kind the drivers log, varied so that the lines differ
// in length and content.
size_t makeText(uint64_t i, char* text, size_t room) {
  static const char* const kStates[] = {"idle", "dialling", "ringing", "connected", "shorthold"};
  unsigned a = static_cast<unsigned>(i % 4 + 1), b = static_cast<unsigned>(i % 2 + 1);
  const char* s = kStates[i % 5];
  int n;
  // Literal formats, so that the compiler checks every one.
  switch (i % 4) {
    case 0:
      n = std::snprintf(text, room, "adapter %u: B-channel %u state %s, %u bytes queued", a, b, s,
                        static_cast<unsigned>(i % 4096));
      break;
    case 1: n = std::snprintf(text, room, "line %u: call %u %s", b, static_cast<unsigned>(i % 1000), s); break;
    case 2:
      n = std::snprintf(text, room, "controller %u: PLCI 0x%04X NCCI %u %s", a,
                        static_cast<unsigned>(0x100 + i % 256), b, s);
      break;
    default:
      n = std::snprintf(text, room, "adapter %u: layer 2 frame %u acknowledged, window %s", a,
                        static_cast<unsigned>(i % 128), s);
      break;
  }
  return static_cast<size_t>(n) + 1;  // with the ending zero byte
}

// A Configure-Request of 43 bytes from the address field on: MRU, ACCM,
// CHAP with MD5, magic number, both compressions, MRRU, callback and FCS
// alternatives; identifier and magic number change from frame to frame.
size_t makePppFrame(uint64_t i, uint8_t* f) {
  static const uint8_t kFrame[] = {0xFF, 0x03, 0xC0, 0x21, 0x01, 0x00, 0x00, 0x27,
                                   0x01, 0x04, 0x05, 0xDC, 0x02, 0x06, 0x00, 0x00, 0x00, 0x00,
                                   0x03, 0x05, 0xC2, 0x23, 0x05, 0x05, 0x06, 0, 0, 0, 0,
                                   0x07, 0x02, 0x08, 0x02, 0x11, 0x04, 0x05, 0xDC,
                                   0x0D, 0x03, 0x06, 0x09, 0x03, 0x02};
  static_assert(sizeof kFrame == 43);
  std::memcpy(f, kFrame, sizeof kFrame);
  uint32_t magic = static_cast<uint32_t>(i * 2654435761u) ^ 0x5A5A0000u;
  f[5] = static_cast<uint8_t>(i);
  for (int k = 0; k < 4; ++k) f[25 + k] = static_cast<uint8_t>(magic >> (24 - 8 * k));
  return sizeof kFrame;
}

// A call's messages in turn, from the protocol discriminator on: SETUP,
// CONNECT, FACILITY, DISCONNECT, RELEASE, RELEASE COMPLETE, the first four
// with an ETSI facility invoke (charging request, AOC-S, AOC-D, AOC-E).
size_t makeQ931Message(uint64_t i, uint8_t* m) {
  static const uint8_t kSetup[] = {0x05, 0xA1, 0x04, 0x03, 0x80, 0x90, 0xA2, 0x18, 0x01, 0x89,
                                   0x1C, 0x0C, 0x91, 0xA1, 0x09, 0x02, 0x01, 0xFF, 0x02, 0x01,
                                   0x1E, 0x0A, 0x01, 0x00, 0x6C, 0x04, 0x01, 0x81, 0x31, 0x32,
                                   0x70, 0x04, 0x81, 0x33, 0x34, 0x35};
  static const uint8_t kConnect[] = {0x07, 0x18, 0x01, 0x89, 0x1C, 0x0B, 0x91, 0xA1, 0x08,
                                     0x02, 0x01, 0xFF, 0x02, 0x01, 0x1F, 0x05, 0x00};
  static const uint8_t kFacility[] = {0x62, 0x1C, 0x15, 0x91, 0xA1, 0x12, 0x02, 0x01, 0xFF,
                                      0x02, 0x01, 0x22, 0x30, 0x0A, 0xA1, 0x05, 0x30, 0x03,
                                      0x02, 0x01, 0xFE, 0x82, 0x01, 0x00};
  static const uint8_t kDisconnect[] = {0x45, 0x08, 0x02, 0x80, 0x90, 0x1C, 0x14, 0x91, 0xA1,
                                        0x11, 0x02, 0x01, 0xFF, 0x02, 0x01, 0x24, 0x30, 0x09,
                                        0x30, 0x07, 0xA1, 0x05, 0x30, 0x03, 0x02, 0x01, 0xFE};
  static const uint8_t kRelease[] = {0x4D};
  static const uint8_t kComplete[] = {0x5A, 0x08, 0x02, 0x80, 0x90};
  struct Message {
    const uint8_t* bytes;
    size_t size;
    bool fromNetwork;
  };
  static const Message kCall[] = {{kSetup, sizeof kSetup, false},
                                  {kConnect, sizeof kConnect, true},
                                  {kFacility, sizeof kFacility, true},
                                  {kDisconnect, sizeof kDisconnect, false},
                                  {kRelease, sizeof kRelease, true},
                                  {kComplete, sizeof kComplete, false}};
  const Message& msg = kCall[i % 6];
  uint8_t callRef = static_cast<uint8_t>(1 + (i / 6) % 127);
  m[0] = 0x08;
  m[1] = 0x01;
  m[2] = static_cast<uint8_t>(callRef | (msg.fromNetwork ? 0x80 : 0));
  std::memcpy(m + 3, msg.bytes, msg.size);
  // 0xFF marks the invoke id, 0xFE the charging units.
  for (size_t k = 3; k < 3 + msg.size; ++k) {
    if (m[k] == 0xFF) m[k] = static_cast<uint8_t>(1 + i % 100);
    else if (m[k] == 0xFE) m[k] = static_cast<uint8_t>(i % 100);
  }
  return 3 + msg.size;
}

// The classic pcap format, microsecond time stamps, host byte order.
struct PcapWriter {
  FILE* out = nullptr;
  std::vector<uint8_t> buf;
  bool ok = true;

  void put32(uint32_t v) { buf.insert(buf.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4); }
  void open(FILE* f, uint32_t linkType) {
    out = f;
    put32(0xA1B2C3D4);
    put32(2 | 4u << 16);  // version 2.4
    put32(0);
    put32(0);
    put32(65535);
    put32(linkType);
  }
  void add(uint64_t i, const uint8_t* frame, size_t length) {
    if (!out) return;
    put32(static_cast<uint32_t>(i / 1000));
    put32(static_cast<uint32_t>(i % 1000 * 1000));
    put32(static_cast<uint32_t>(length));
    put32(static_cast<uint32_t>(length));
    buf.insert(buf.end(), frame, frame + length);
    if (buf.size() >= (1u << 20)) flush();
  }
  void flush() {
    if (out && !buf.empty() && std::fwrite(buf.data(), 1, buf.size(), out) != buf.size()) ok = false;
    buf.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  enum { kMix, kText, kHex, kPpp, kQ931 } mode;
  if (std::strcmp(argv[1], "--mix") == 0) mode = kMix;
  else if (std::strcmp(argv[1], "--text") == 0) mode = kText;
  else if (std::strcmp(argv[1], "--hex") == 0) mode = kHex;
  else if (std::strcmp(argv[1], "--ppp") == 0) mode = kPpp;
  else if (std::strcmp(argv[1], "--q931") == 0) mode = kQ931;
  else return usage();
  bool frames = mode == kPpp || mode == kQ931;
  int pos = 2;
  const char* sample = nullptr;
  if (mode == kMix) {
    if (argc < 4) return usage();
    sample = argv[pos++];
  }
  const char* outName = argv[pos++];
  uint64_t size = 256ull << 20, count = 100000;
  const char* pcapName = nullptr;
  for (; pos < argc; pos += 2) {
    if (pos + 1 >= argc) return usage();
    if (!frames && std::strcmp(argv[pos], "--size") == 0) {
      if (!parseSize(argv[pos + 1], size)) return usage();
    } else if (frames && std::strcmp(argv[pos], "--count") == 0) {
      if (!parseSize(argv[pos + 1], count)) return usage();
    } else if (frames && std::strcmp(argv[pos], "--pcap") == 0) {
      pcapName = argv[pos + 1];
    } else {
      return usage();
    }
  }

  std::vector<SampleRecord> records;
  if (mode == kMix && !loadSample(sample, records)) return 1;

  FILE* out = std::fopen(outName, "wb");
  if (!out) {
    std::fprintf(stderr, "gen_trace: cannot create %s: %s\n", outName, std::strerror(errno));
    return 1;
  }
  PcapWriter pcap;
  if (pcapName) {
    FILE* p = std::fopen(pcapName, "wb");
    if (!p) {
      std::fprintf(stderr, "gen_trace: cannot create %s: %s\n", pcapName, std::strerror(errno));
      return 1;
    }
    pcap.open(p, mode == kPpp ? 9 : 203);
  }
  Writer w{out, {}};
  char text[256];
  uint8_t frame[128], payload[160], block[2048];
  uint64_t random = 0x9E3779B97F4A7C15ull;
  while (w.ok && (frames ? w.records < count : w.bytes < size)) {
    uint64_t i = w.records;
    if (mode == kMix) {
      const SampleRecord& r = records[i % records.size()];
      w.add(r.driverId, r.typeWord, r.payload.data(), r.payload.size());
    } else if (mode == kText) {
      size_t n = makeText(i, text, sizeof text);
      uint16_t cls = static_cast<uint16_t>(i % 4 + 1);
      uint16_t proc = (i % 3 == 0) ? static_cast<uint16_t>(0x80 | ((i % 2) << 4)) : 0;
      w.add(static_cast<uint16_t>(i % 3 + 1), static_cast<uint16_t>(cls << 8 | proc | kMsgText),
            reinterpret_cast<const uint8_t*>(text), n);
    } else if (mode == kHex) {
      for (size_t k = 0; k < sizeof block; k += 8) {
        random ^= random << 13, random ^= random >> 7, random ^= random << 17;
        std::memcpy(block + k, &random, 8);
      }
      w.add(1, static_cast<uint16_t>(14 << 8 | kMsgBinary), block, sizeof block);
    } else if (mode == kPpp) {
      // Binary records of the PPP driver class, the frame as payload.
      size_t n = makePppFrame(i, frame);
      w.add(3, static_cast<uint16_t>(2 << 8 | kMsgBinary), frame, n);
      pcap.add(i, frame, n);
    } else {
      // One code-21 entry per record: first segment, W1 = 1 (a message),
      // then n bytes of data: two header words, the message.
      static const uint8_t kLapdIFrame[] = {0x02, 0x01, 0x00, 0x00};
      std::memcpy(frame, kLapdIFrame, sizeof kLapdIFrame);
      size_t n = makeQ931Message(i, frame + sizeof kLapdIFrame);
      size_t data = n + 4;
      const uint8_t head[] = {21, 2, 1, 0, static_cast<uint8_t>(data), static_cast<uint8_t>(data >> 8),
                              0x10, 0, 0, 0};
      std::memcpy(payload, head, sizeof head);
      std::memcpy(payload + sizeof head, frame + sizeof kLapdIFrame, n);
      w.add(1, static_cast<uint16_t>(5 << 8 | kMsgBinary), payload, sizeof head + n);
      pcap.add(i, frame, sizeof kLapdIFrame + n);
    }
  }
  w.flush();
  pcap.flush();
  if (pcap.out && (std::fclose(pcap.out) != 0 || !pcap.ok)) {
    std::fprintf(stderr, "gen_trace: cannot write %s\n", pcapName);
    return 1;
  }
  if (std::fclose(out) != 0 || !w.ok) {
    std::fprintf(stderr, "gen_trace: cannot write %s\n", outName);
    return 1;
  }
  std::printf("records %llu bytes %llu\n", static_cast<unsigned long long>(w.records),
              static_cast<unsigned long long>(w.bytes));
  return 0;
}
