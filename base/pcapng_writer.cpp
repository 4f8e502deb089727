#include "base/pcapng_writer.h"

#include <cstring>

namespace {

constexpr uint32_t kBlockSectionHeader = 0x0A0D0D0A;
constexpr uint32_t kBlockInterface = 1;
constexpr uint32_t kBlockEnhancedPacket = 6;
constexpr uint32_t kByteOrderMagic = 0x1A2B3C4D;

constexpr uint16_t kOptEnd = 0;
constexpr uint16_t kOptComment = 1;
constexpr uint16_t kShbUserAppl = 4;
constexpr uint16_t kIfName = 2;
constexpr uint16_t kIfDescription = 3;
constexpr uint16_t kIfTsresol = 9;
constexpr uint16_t kEpbFlags = 2;

// Options are cut to what one 16-bit option length can carry.
constexpr size_t kMaxOptionLength = 0xFFF0;

void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, static_cast<uint16_t>(v));
  put16(b, static_cast<uint16_t>(v >> 16));
}
void pad4(std::vector<uint8_t>& b) {
  while (b.size() % 4) b.push_back(0);
}
void putOption(std::vector<uint8_t>& b, uint16_t code, const void* value, size_t length) {
  if (length > kMaxOptionLength) length = kMaxOptionLength;
  put16(b, code);
  put16(b, static_cast<uint16_t>(length));
  const uint8_t* v = static_cast<const uint8_t*>(value);
  if (length) b.insert(b.end(), v, v + length);
  pad4(b);
}
void putText(std::vector<uint8_t>& b, uint16_t code, const char* text) {
  if (text && *text) putOption(b, code, text, std::strlen(text));
}

// Opens a block in w.pending; returns where it starts.
size_t beginBlock(PcapngWriter& w, uint32_t type) {
  size_t start = w.pending.size();
  put32(w.pending, type);
  put32(w.pending, 0);  // total length, filled in by endBlock
  return start;
}

void endBlock(PcapngWriter& w, size_t start) {
  std::vector<uint8_t>& b = w.pending;
  put16(b, kOptEnd);
  put16(b, 0);
  uint32_t total = static_cast<uint32_t>(b.size() - start + 4);
  put32(b, total);
  for (int i = 0; i < 4; ++i) b[start + 4 + i] = static_cast<uint8_t>(total >> (8 * i));
  w.blockEnds.push_back(b.size());
  if (b.size() >= kPcapngFlushThreshold) pcapngFlush(w);
}

// Drops what a failed write left unsent.
void discardPending(PcapngWriter& w) {
  w.pending.clear();
  w.blockEnds.clear();
}

}  // namespace

bool pcapngOpen(PcapngWriter& w, const char* name, uint32_t& error) {
  discardPending(w);
  w.committed = 0;
  w.error = 0;
  w.interfaces = 0;
  return streamOpen(w.file, name, error);
}

void pcapngSectionHeader(PcapngWriter& w, const char* comment, const char* application) {
  if (w.error) return;
  size_t start = beginBlock(w, kBlockSectionHeader);
  std::vector<uint8_t>& b = w.pending;
  put32(b, kByteOrderMagic);
  put16(b, 1);  // major version
  put16(b, 0);  // minor version
  put32(b, 0xFFFFFFFF);  // section length: not given
  put32(b, 0xFFFFFFFF);
  putText(b, kOptComment, comment);
  putText(b, kShbUserAppl, application);
  endBlock(w, start);
}

uint32_t pcapngInterface(PcapngWriter& w, const PcapngInterface& desc) {
  uint32_t id = w.interfaces++;
  if (w.error) return id;
  size_t start = beginBlock(w, kBlockInterface);
  std::vector<uint8_t>& b = w.pending;
  put16(b, desc.linkType);
  put16(b, 0);
  put32(b, 0);  // snap length: none
  putText(b, kIfName, desc.name);
  putText(b, kIfDescription, desc.description);
  const uint8_t nanoseconds = 9;
  putOption(b, kIfTsresol, &nanoseconds, 1);
  putText(b, kOptComment, desc.comment);
  endBlock(w, start);
  return id;
}

void pcapngPacket(PcapngWriter& w, const PcapngPacket& p) {
  if (w.error) return;
  size_t start = beginBlock(w, kBlockEnhancedPacket);
  std::vector<uint8_t>& b = w.pending;
  put32(b, p.interfaceId);
  put32(b, static_cast<uint32_t>(p.timeNs >> 32));
  put32(b, static_cast<uint32_t>(p.timeNs));
  put32(b, p.capturedLength);
  put32(b, p.originalLength > p.capturedLength ? p.originalLength : p.capturedLength);
  if (p.capturedLength) b.insert(b.end(), p.data, p.data + p.capturedLength);
  pad4(b);
  putText(b, kOptComment, p.comment);
  if (p.direction != PacketDirection::kUnknown) {
    uint32_t flags = static_cast<uint32_t>(p.direction);
    uint8_t v[4] = {static_cast<uint8_t>(flags), 0, 0, 0};
    putOption(b, kEpbFlags, v, 4);
  }
  endBlock(w, start);
}

bool pcapngFlush(PcapngWriter& w) {
  if (w.error) return false;
  if (w.pending.empty()) return true;
  size_t written = 0;
  uint32_t rc = streamWrite(w.file, w.pending.data(), w.pending.size(), written);
  if (rc == 0) {
    w.committed += written;
    discardPending(w);
    return true;
  }
  // Keep the blocks that reached the file whole and cut off a partial one.
  size_t whole = 0;
  for (size_t end : w.blockEnds)
    if (end <= written) whole = end;
  w.committed += whole;
  if (whole != written) streamTruncate(w.file, w.committed);
  w.error = rc;
  discardPending(w);
  return false;
}

bool pcapngClose(PcapngWriter& w) {
  bool ok = pcapngFlush(w);
  streamClose(w.file);
  return ok && w.error == 0;
}
