#include "base/pcapng_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "base/tests/pcapng_reader.h"
#include "platform/syserror.h"

namespace {

std::string tempPath(const char* tag) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/marlog-pcapng-" + tag + "-" + std::to_string(::getpid());
}

PcapngPacket packet(uint32_t iface, const std::vector<uint8_t>& d, PacketDirection dir,
                    const char* comment, uint32_t original = 0) {
  PcapngPacket p;
  p.interfaceId = iface;
  p.timeNs = 0x0123456789ABCDEFull;
  p.data = d.data();
  p.capturedLength = static_cast<uint32_t>(d.size());
  p.originalLength = original;
  p.direction = dir;
  p.comment = comment;
  return p;
}

}  // namespace

TEST(PcapngWriter, BlocksReadBackWithEveryField) {
  std::string path = tempPath("fields");
  PcapngWriter w;
  uint32_t err = 0;
  ASSERT_TRUE(pcapngOpen(w, path.c_str(), err));
  pcapngSectionHeader(w, "section note", "marlog");
  EXPECT_EQ(pcapngInterface(w, {kLinkTypeLapd, "D-channel", "frames", "note"}), 0u);
  EXPECT_EQ(pcapngInterface(w, {kLinkTypePpp, "PPP", nullptr, nullptr}), 1u);
  std::vector<uint8_t> a = {0x02, 0x01, 0x7F}, b = {0xFF, 0x03, 0xC0, 0x21, 0x05};
  pcapngPacket(w, packet(0, a, PacketDirection::kOutbound, "driver 1, sequence 7"));
  pcapngPacket(w, packet(1, b, PacketDirection::kUnknown, nullptr, 9));
  pcapngPacket(w, packet(0, {}, PacketDirection::kInbound, ""));
  ASSERT_TRUE(pcapngClose(w));

  ReadCapture c = readPcapng(readFileBytes(path));
  ::unlink(path.c_str());
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.section[1], "section note");
  EXPECT_EQ(c.section[4], "marlog");
  ASSERT_EQ(c.interfaces.size(), 2u);
  EXPECT_EQ(c.interfaces[0].linkType, kLinkTypeLapd);
  EXPECT_EQ(c.interfaces[0].options[2], "D-channel");
  EXPECT_EQ(c.interfaces[0].options[3], "frames");
  EXPECT_EQ(c.interfaces[0].options[1], "note");
  EXPECT_EQ(c.interfaces[0].options[9], std::string(1, '\x09'));  // nanoseconds
  EXPECT_EQ(c.interfaces[1].linkType, kLinkTypePpp);
  EXPECT_EQ(c.interfaces[1].options.count(3), 0u);
  ASSERT_EQ(c.packets.size(), 3u);
  EXPECT_EQ(c.packets[0].time, 0x0123456789ABCDEFull);
  EXPECT_EQ(c.packets[0].data, a);
  EXPECT_EQ(c.packets[0].originalLength, 3u);  // never below the captured length
  EXPECT_EQ(c.packets[0].flags(), 2u);
  EXPECT_EQ(c.packets[0].comment(), "driver 1, sequence 7");
  EXPECT_EQ(c.packets[1].interfaceId, 1u);
  EXPECT_EQ(c.packets[1].data, b);
  EXPECT_EQ(c.packets[1].originalLength, 9u);
  EXPECT_EQ(c.packets[1].options.count(2), 0u);  // no direction, no flags option
  EXPECT_EQ(c.packets[1].options.count(1), 0u);
  EXPECT_TRUE(c.packets[2].data.empty());
  EXPECT_EQ(c.packets[2].flags(), 1u);
}

TEST(PcapngWriter, PacketBlockLengthsPadToFourBytes) {
  // Block: 28 bytes of head, padded data, 4 bytes end option, 4 bytes length.
  const struct {
    size_t dataLength;
    size_t blockLength;
  } cases[] = {{0, 36}, {1, 40}, {3, 40}, {4, 40}, {5, 44}, {2149, 2188}};
  for (const auto& k : cases) {
    PcapngWriter w;
    std::vector<uint8_t> d(k.dataLength, 0xAB);
    pcapngPacket(w, packet(0, d, PacketDirection::kUnknown, nullptr));
    EXPECT_EQ(w.pending.size(), k.blockLength) << k.dataLength;
    EXPECT_EQ(readLe32(w.pending, 4), k.blockLength);
  }
}

TEST(PcapngWriter, WriteErrorIsKeptAndStopsWriting) {
  PcapngWriter w;
  uint32_t err = 0;
  ASSERT_TRUE(pcapngOpen(w, "/dev/full", err));
  pcapngSectionHeader(w, nullptr, nullptr);
  EXPECT_FALSE(pcapngFlush(w));
  EXPECT_EQ(w.error, kErrorDiskFull);
  pcapngPacket(w, packet(0, {1, 2, 3}, PacketDirection::kUnknown, nullptr));
  EXPECT_TRUE(w.pending.empty());
  EXPECT_FALSE(pcapngClose(w));
}

TEST(PcapngWriter, OpenFailureGivesTheErrorCode) {
  PcapngWriter w;
  uint32_t err = 0;
  EXPECT_FALSE(pcapngOpen(w, "/nonexistent-dir/x.pcapng", err));
  EXPECT_EQ(err, kErrorFileNotFound);
}

// A file that fills up in the middle of a block is cut back to the blocks
// written whole, so that it still reads as a capture.
TEST(PcapngWriter, FullFileKeepsOnlyWholeBlocks) {
  std::string path = tempPath("full");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    PcapngWriter w;
    uint32_t err = 0;
    if (!pcapngOpen(w, path.c_str(), err)) ::_exit(3);
    pcapngSectionHeader(w, nullptr, "marlog");
    pcapngInterface(w, {kLinkTypeLapd, "D", nullptr, nullptr});
    std::vector<uint8_t> d(50, 0x11);
    for (int i = 0; i < 40; ++i) pcapngPacket(w, packet(0, d, PacketDirection::kInbound, nullptr));
    bool ok = pcapngClose(w);
    ::_exit(!ok && w.error == kErrorDiskFull ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<uint8_t> bytes = readFileBytes(path);
  ::unlink(path.c_str());
  EXPECT_LE(bytes.size(), 1000u);
  ReadCapture c = readPcapng(bytes);
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.interfaces.size(), 1u);
  EXPECT_GT(c.packets.size(), 5u);
  EXPECT_LT(c.packets.size(), 40u);
}
