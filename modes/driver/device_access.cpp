// Opening the device and the synchronous request of the one-shot commands.
#include <cstdio>

#include "base/diag.h"
#include "modes/settings.h"
#include "modes/driver/driver.h"
#include "modes/driver/request_block.h"
#include "platform/device.h"
#include "platform/event.h"
#include "platform/syserror.h"
#include "base/safetext.h"

static PlatformDevice* g_device = nullptr;  // the process's one maintenance-driver connection
static int g_deviceOpens = 0;  // opens of it over the run (a reopen may follow a failure)

PlatformDevice* currentDevice() { return g_device; }

void openDevice(const char* name) {
  if (g_device || !name) return;
  uint32_t error = 0;
  g_device = deviceOpen(name, error);
  if (!g_device) {
    printDiagnostic("CreateFile(%s) ==> %ld\n", name, asLong32(error));
    printDiagnostic("%s\n", SafeName(deviceOpenFailure()).str());
    terminate(1);
  }
  registerCleanup(kCleanupDevice, [](int) { closeDevice(); });
  ++g_deviceOpens;
}

void closeDevice() {
  PlatformDevice* device = g_device;
  g_device = nullptr;
  deviceClose(device);
}

uint32_t requestLength(const RequestBlock* block) { return block ? block->length : 0; }
uint8_t* requestData(RequestBlock* block) { return block ? block->data : nullptr; }

// Waits for a block's pending operation at most kRequestWaitMs; the bytes it
// transferred, or the end of the program with the wait's message.
// rejected is set (and the program goes on) when the driver answered with the
// invalid-parameter code and the caller accepts that. requestName, for a
// driver request, names it in the message of a verdict that a driver reports
// when the request is issued.
static uint32_t awaitBlock(RequestBlock* block, bool* rejected, const char* requestName) {
  uint32_t rc = eventWait(block->event, kRequestWaitMs);
  if (rc == kWaitTimeout) {
    printDiagnostic("WaitForSO(,500) ==> TOUT\n");
    terminate(1);
  }
  if (rc != kWaitObject0) {
    printDiagnostic("WaitForSO(,500) = %ld ==> %ld\n", asLong32(rc), asLong32(lastSystemError()));
    terminate(1);
  }
  uint32_t bytes = 0, error = 0;
  if (!overlappedResult(&block->overlapped, bytes, error)) {
    // The driver's verdict arrives with its reply here, so a rejection is
    // seen at this point rather than when the request is issued.
    if (rejected && error == kErrorInvalidParameter) {
      *rejected = true;
      return 0;
    }
    if (requestName && error == kErrorNoSystemResources) {
      printDiagnostic("ioctl(%s) ==> %ld\n", requestName, asLong32(error));
      terminate(1);
    }
    reportOverlappedFailure(error);
    terminate(1);
  }
  return bytes;
}

void reportOverlappedFailure(uint32_t error) {
  printDiagnostic("GetOverlappedResult() ==> %ld\n", asLong32(error));
  if (error == kErrorBrokenPipe) printDiagnostic("the maintenance driver closed the connection\n");
}

RequestBlock* driverRequest(uint32_t capacity, const uint32_t input[4], const char* requestName) {
  RequestBlock* block = queAlloc(capacity);
  if (!block) {
    printDiagnostic("queAlloc() returns %ld\n", asLong32(kErrorNotEnoughMemory));
    terminate(1);
  }
  prepareBlock(block, kTargetDevice, g_device, nullptr);
  block->length = 0;
  uint8_t in[kRequestInputSize];
  packRequest(in, {input[0], input[1], input[2], input[3]});
  uint32_t rc = deviceIoControl(g_device, kIoctlDebug, in, sizeof in, block->data, block->capacity,
                                &block->overlapped);
  if (rc == kErrorSuccess) {
    block->length = block->overlapped.bytes;
    return block;
  }
  if (rc == kErrorInvalidParameter) {
    queFree(block);
    return nullptr;
  }
  if (rc != kErrorIoPending) {
    printDiagnostic("ioctl(%s) ==> %ld\n", requestName, asLong32(rc));
    terminate(1);
  }
  bool rejected = false;
  block->length = awaitBlock(block, &rejected, requestName);
  if (rejected) {
    queFree(block);
    return nullptr;
  }
  return block;
}

uint32_t awaitRequest(RequestBlock* block) { return awaitBlock(block, nullptr, nullptr); }
