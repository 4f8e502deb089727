// The toolbar's control pipes: Wireshark writes the remark text and the
// button presses into one, marlog answers on the other.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "base/diag.h"
#include "modes/driver/driver.h"
#include "modes/driver/remarks.h"
#include "modes/driver/request_block.h"
#include "modes/extcap/extcap.h"

namespace {

constexpr uint8_t kSync = 'T';
constexpr size_t kHeader = 6;              // 'T', length (3), control, command
constexpr size_t kMaxMessage = 1u << 16;   // longer messages break the stream
constexpr uint32_t kRemarkCapacity = 1024; // as for -r

}  // namespace

ExtcapParse extcapParseMessage(const uint8_t* bytes, size_t count, ExtcapMessage& message, size_t& used) {
  used = 0;
  if (count < 1) return ExtcapParse::kNeedMore;
  if (bytes[0] != kSync) return ExtcapParse::kBroken;
  if (count < 4) return ExtcapParse::kNeedMore;
  size_t length = (static_cast<size_t>(bytes[1]) << 16) | (static_cast<size_t>(bytes[2]) << 8) | bytes[3];
  if (length < 2 || length > kMaxMessage) return ExtcapParse::kBroken;
  if (count < 4 + length) return ExtcapParse::kNeedMore;
  message.control = bytes[4];
  message.command = bytes[5];
  message.payload = bytes + kHeader;
  message.payloadLength = length - 2;
  used = 4 + length;
  return ExtcapParse::kMessage;
}

size_t extcapComposeMessage(uint8_t* out, uint8_t control, uint8_t command, const char* payload,
                            size_t payloadLength) {
  size_t length = payloadLength + 2;
  out[0] = kSync;
  out[1] = static_cast<uint8_t>(length >> 16);
  out[2] = static_cast<uint8_t>(length >> 8);
  out[3] = static_cast<uint8_t>(length);
  out[4] = control;
  out[5] = command;
  if (payloadLength) std::memcpy(out + kHeader, payload, payloadLength);
  return kHeader + payloadLength;
}

bool RemarkToolbar::take(const ExtcapMessage& m) {
  if (m.command != kExtcapSet) return false;
  if (m.control == kControlRemarkText) {
    size_t n = m.payloadLength < sizeof text - 1 ? m.payloadLength : sizeof text - 1;
    for (size_t k = 0; k < n; ++k) {
      // One line of text: line ends and other controls become blanks.
      char c = static_cast<char>(m.payload[k]);
      text[k] = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    text[n] = 0;
    return false;
  }
  return m.control == kControlRemarkButton && text[0] != 0;
}

namespace {

// What the control thread owns; made on the main thread and handed over.
struct ControlPipes {
  const char* tag = nullptr;
  RequestBlock* block = nullptr;  // the remark's request, taken on the main thread
  int in = -1;
  int out = -1;
};

void tellToolbar(const ControlPipes& pipes, const char* text) {
  if (pipes.out < 0) return;
  uint8_t message[kHeader + 256];
  size_t n = std::strlen(text);
  if (n > 256) n = 256;
  size_t total = extcapComposeMessage(message, 0, kExtcapStatusbar, text, n);
  // Never blocks the capture: a toolbar that does not read loses the line.
  ssize_t rc = ::write(pipes.out, message, total);
  (void)rc;
}

void sendRemark(const ControlPipes& pipes, size_t prefix, const char* text) {
  RequestBlock* block = pipes.block;
  size_t room = block->capacity - 1 - prefix;
  size_t n = std::strlen(text);
  if (n > room) n = room;
  std::memcpy(block->data + prefix, text, n);
  block->data[prefix + n] = 0;
  if (sendLine(block, static_cast<uint32_t>(prefix + n + 1)))
    tellToolbar(pipes, "Remark inserted into the trace");
  else
    tellToolbar(pipes, "The remark could not be inserted");
}

void* controlThread(void* arg) {
  const ControlPipes& pipes = *static_cast<ControlPipes*>(arg);  // lives as long as the process
  size_t prefix = remarkPrefix(pipes.block, pipes.tag);
  RemarkToolbar toolbar;
  // Room for a whole message of the largest length behind a partial one.
  std::vector<uint8_t> space(2 * (4 + kMaxMessage));
  uint8_t* buf = space.data();
  size_t have = 0;
  for (;;) {
    ssize_t got = ::read(pipes.in, buf + have, space.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
    size_t at = 0;
    for (;;) {
      ExtcapMessage m;
      size_t used = 0;
      ExtcapParse r = extcapParseMessage(buf + at, have - at, m, used);
      if (r == ExtcapParse::kNeedMore) break;
      if (r == ExtcapParse::kBroken) {
        printDiagnostic("control pipe: not a control message, the toolbar is ignored from here\n");
        return nullptr;
      }
      if (toolbar.take(m)) sendRemark(pipes, prefix, toolbar.text);
      at += used;
    }
    std::memmove(buf, buf + at, have - at);
    have -= at;
  }
  return nullptr;
}

}  // namespace

void extcapControlStart(const char* controlIn, const char* controlOut, const char* tag) {
  if (!controlIn) return;
  // Handed to the thread on success; released with the pipes otherwise.
  std::unique_ptr<ControlPipes, void (*)(ControlPipes*)> pipes(new ControlPipes, [](ControlPipes* p) {
    if (p->in >= 0) ::close(p->in);
    if (p->out >= 0) ::close(p->out);
    delete p;
  });
  pipes->tag = tag;
  // Read and write opens of a FIFO wait for the other side; opened for both
  // they never wait, whoever comes first.
  pipes->in = ::open(controlIn, O_RDWR | O_CLOEXEC);
  if (pipes->in < 0) {
    printFileError("open", controlIn, errno);
    return;
  }
  if (controlOut) {
    pipes->out = ::open(controlOut, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (pipes->out < 0) printFileError("open", controlOut, errno);
  }
  pipes->block = queAlloc(kRemarkCapacity);
  if (!pipes->block) {
    printDiagnostic("Could not allocate a request block\n");
    return;
  }
  prepareBlock(pipes->block, kTargetDevice, currentDevice(), nullptr);
  // Signals stay with the main thread, whose handlers end the program.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  pthread_t thread;
  int rc = pthread_create(&thread, nullptr, controlThread, pipes.get());
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (rc != 0) {
    printDiagnostic("_beginthread() ==> %ld\n", static_cast<long>(rc));
    queFree(pipes->block);
    return;
  }
  pthread_detach(thread);
  pipes.release();  // the thread's for the rest of the run
}
