// Arbitrary bytes from the maintenance driver's socket into the platform
// layer's reply framing. Each run starts a private listening socket, opens
// the device on it, issues a few requests (tags 1, 2, ...) whose reply
// buffers are heap blocks of exactly their capacity, writes the input as the
// driver's side of the stream and closes it. Every request must then finish
// (the end of the stream fails those left) with no more bytes than its
// buffer holds.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/device.h"
#include "platform/overlapped.h"
#include "platform/syserror.h"

static char g_dir[] = "/tmp/marlog-reply-fuzz.XXXXXX";
static int g_listener = -1;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!::mkdtemp(g_dir)) std::abort();
  ::setenv("MARLOG_DEVICE_DIR", g_dir, 1);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (!devicePath("\\\\.\\FUZZ", addr.sun_path, sizeof addr.sun_path)) std::abort();
  g_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (g_listener < 0 || ::bind(g_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(g_listener, 4) != 0)
    std::abort();
  return 0;
}

constexpr int kMaxRequests = 4;
constexpr uint32_t kCapacities[] = {0, 4, 24, 4096};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // First byte: number of requests (bits 0-1, plus one) and their capacities
  // (two bits each, rotating through the byte).
  int requests = (data[0] & 3) + 1;
  uint32_t capacity[kMaxRequests];
  for (int r = 0; r < requests; ++r) capacity[r] = kCapacities[(data[0] >> (2 * r)) & 3];
  ++data;
  --size;

  uint32_t error = 0;
  PlatformDevice* device = deviceOpen("\\\\.\\FUZZ", error);
  if (!device) std::abort();
  int server = ::accept(g_listener, nullptr, nullptr);
  if (server < 0) std::abort();

  Overlapped ov[kMaxRequests];
  uint8_t* out[kMaxRequests];
  for (int r = 0; r < requests; ++r) {
    out[r] = static_cast<uint8_t*>(std::malloc(capacity[r] ? capacity[r] : 1));
    const uint8_t in[4] = {static_cast<uint8_t>(r), 0, 0, 0};
    uint32_t rc = deviceIoControl(device, 0x222000, in, sizeof in, capacity[r] ? out[r] : nullptr,
                                  capacity[r], &ov[r]);
    if (rc != kErrorIoPending) overlappedFinish(&ov[r], rc, 0);  // not sent: nothing to wait for
  }
  for (size_t sent = 0; sent < size;) {
    ssize_t n = ::send(server, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the reader gave up on the stream and it was closed
    sent += static_cast<size_t>(n);
  }
  ::shutdown(server, SHUT_WR);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int r = 0; r < requests; ++r) {
    while (!ov[r].finished.load(std::memory_order_acquire)) {
      if (std::chrono::steady_clock::now() > deadline) std::abort();  // a request never finished
      sched_yield();
    }
    if (ov[r].bytes > capacity[r]) std::abort();
  }
  deviceClose(device);
  ::close(server);
  for (int r = 0; r < requests; ++r) std::free(out[r]);
  return 0;
}
