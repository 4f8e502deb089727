#include "platform/stream_file.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/syserror.h"

bool streamOpen(StreamFile& file, const char* name, uint32_t& error) {
  file = StreamFile();
  int fd;
  bool owns = true;
  if (name[0] == '-' && name[1] == 0) {
    fd = 1;
    owns = false;
  } else {
    do fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      error = systemErrorFromErrno(errno);
      return false;
    }
  }
  struct stat st;
  file.fd = fd;
  file.ownsFd = owns;
  file.seekable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (file.seekable) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    file.base = at > 0 ? static_cast<uint64_t>(at) : 0;
  }
  error = 0;
  return true;
}

uint32_t streamWrite(StreamFile& file, const uint8_t* data, size_t count, size_t& written) {
  written = 0;
  if (file.fd < 0) return kErrorInvalidParameter;
  // SIGPIPE is held back while writing, so a vanished reader shows as EPIPE;
  // a signal raised here is taken off again before the mask is restored.
  sigset_t pipeOnly, old;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  uint32_t status = 0;
  while (written < count) {
    ssize_t n = ::write(file.fd, data + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      status = n < 0 ? systemErrorFromErrno(errno) : kErrorGenFailure;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (status == kErrorBrokenPipe && !sigismember(&old, SIGPIPE)) {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
      const timespec none = {0, 0};
      sigtimedwait(&pipeOnly, nullptr, &none);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return status;
}

void streamTruncate(StreamFile& file, uint64_t length) {
  if (file.fd < 0 || !file.seekable) return;
  int rc = ::ftruncate(file.fd, static_cast<off_t>(file.base + length));
  (void)rc;
}

void streamClose(StreamFile& file) {
  if (file.fd >= 0 && file.ownsFd) ::close(file.fd);
  file = StreamFile();
}
