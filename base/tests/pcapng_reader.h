// A small pcapng reader for the tests: checks the block framing and returns
// the interfaces and packets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct ReadInterface {
  uint16_t linkType = 0;
  std::map<uint16_t, std::string> options;
};

struct ReadPacket {
  uint32_t interfaceId = 0;
  uint64_t time = 0;
  uint32_t originalLength = 0;
  std::vector<uint8_t> data;
  std::map<uint16_t, std::string> options;  // 1 comment, 2 flags
  uint32_t flags() const {
    auto it = options.find(2);
    if (it == options.end() || it->second.size() != 4) return 0;
    const auto* b = reinterpret_cast<const uint8_t*>(it->second.data());
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  std::string comment() const {
    auto it = options.find(1);
    return it == options.end() ? std::string() : it->second;
  }
};

struct ReadCapture {
  bool ok = false;
  std::string error;
  std::map<uint16_t, std::string> section;
  std::vector<ReadInterface> interfaces;
  std::vector<ReadPacket> packets;
};

inline uint32_t readLe32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
inline uint16_t readLe16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Options from at to end; false when one runs past end or no end option.
inline bool readOptions(const std::vector<uint8_t>& b, size_t at, size_t end,
                        std::map<uint16_t, std::string>& out) {
  while (at + 4 <= end) {
    uint16_t code = readLe16(b, at), len = readLe16(b, at + 2);
    at += 4;
    if (code == 0) return len == 0 && at == end;
    if (at + len > end) return false;
    out[code] = std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
    at += (len + 3u) & ~3u;
  }
  return at == end;
}

inline ReadCapture readPcapng(const std::vector<uint8_t>& b) {
  ReadCapture c;
  size_t at = 0;
  while (at < b.size()) {
    if (at + 12 > b.size()) { c.error = "short block head"; return c; }
    uint32_t type = readLe32(b, at), total = readLe32(b, at + 4);
    if (total % 4 || total < 12 || at + total > b.size()) { c.error = "bad block length"; return c; }
    if (readLe32(b, at + total - 4) != total) { c.error = "trailing length differs"; return c; }
    size_t end = at + total - 4;
    if (at == 0 && type != 0x0A0D0D0A) { c.error = "no section header"; return c; }
    if (type == 0x0A0D0D0A) {
      if (readLe32(b, at + 8) != 0x1A2B3C4D || readLe16(b, at + 12) != 1) { c.error = "bad SHB"; return c; }
      if (!readOptions(b, at + 24, end, c.section)) { c.error = "bad SHB options"; return c; }
    } else if (type == 1) {
      ReadInterface i;
      i.linkType = readLe16(b, at + 8);
      if (!readOptions(b, at + 16, end, i.options)) { c.error = "bad IDB options"; return c; }
      c.interfaces.push_back(i);
    } else if (type == 6) {
      ReadPacket p;
      p.interfaceId = readLe32(b, at + 8);
      p.time = (static_cast<uint64_t>(readLe32(b, at + 12)) << 32) | readLe32(b, at + 16);
      uint32_t cap = readLe32(b, at + 20);
      p.originalLength = readLe32(b, at + 24);
      size_t data = at + 28;
      size_t opts = data + ((cap + 3u) & ~3u);
      if (opts > end || p.interfaceId >= c.interfaces.size() || p.originalLength < cap) {
        c.error = "bad EPB";
        return c;
      }
      p.data.assign(b.begin() + static_cast<long>(data), b.begin() + static_cast<long>(data + cap));
      if (!readOptions(b, opts, end, p.options)) { c.error = "bad EPB options"; return c; }
      c.packets.push_back(p);
    }
    at += total;
  }
  c.ok = true;
  return c;
}

inline std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::vector<uint8_t> b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  return b;
}
