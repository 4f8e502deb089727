// pcapng block writer: a section header, interface descriptions and
// enhanced packet blocks, composed whole in memory and written block-aligned,
// so that what reaches the file is always a readable capture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/stream_file.h"

// Link types of the interfaces (tcpdump.org link-layer header types).
constexpr uint16_t kLinkTypePpp = 9;
constexpr uint16_t kLinkTypeLapd = 203;
constexpr uint16_t kLinkTypeUpperPdu = 252;

// Direction bits of epb_flags.
enum class PacketDirection : uint8_t { kUnknown = 0, kInbound = 1, kOutbound = 2 };

struct PcapngInterface {
  uint16_t linkType = 0;
  const char* name = nullptr;         // if_name
  const char* description = nullptr;  // if_description
  const char* comment = nullptr;      // opt_comment
};

struct PcapngPacket {
  uint32_t interfaceId = 0;
  uint64_t timeNs = 0;  // nanoseconds since 1970-01-01 UTC (if_tsresol 9)
  const uint8_t* data = nullptr;
  uint32_t capturedLength = 0;
  uint32_t originalLength = 0;
  PacketDirection direction = PacketDirection::kUnknown;
  const char* comment = nullptr;
};

struct PcapngWriter {
  StreamFile file;
  std::vector<uint8_t> pending;  // complete blocks not yet written
  std::vector<size_t> blockEnds; // end offset of every block in pending
  uint64_t committed = 0;        // bytes of complete blocks in the file
  uint32_t error = 0;            // first write error; nothing is written after it
  uint32_t interfaces = 0;
};

// Pending bytes above which a block is written at once.
constexpr size_t kPcapngFlushThreshold = 1 << 20;

// Opens the file ("-" is standard output). Returns false with the error code.
bool pcapngOpen(PcapngWriter& w, const char* name, uint32_t& error);
// Starts the section; comment and application may be nullptr.
void pcapngSectionHeader(PcapngWriter& w, const char* comment, const char* application);
// Describes the next interface (nanosecond time stamps); returns its id.
uint32_t pcapngInterface(PcapngWriter& w, const PcapngInterface& desc);
void pcapngPacket(PcapngWriter& w, const PcapngPacket& packet);
// Writes the pending blocks. On a write error the file is cut back to the
// last whole block where it can be, the error is kept and false returned.
bool pcapngFlush(PcapngWriter& w);
// Flushes and closes; false when a write failed (now or before).
bool pcapngClose(PcapngWriter& w);
