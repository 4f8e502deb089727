#include "modes/driver/delivery.h"

#include "base/diag.h"
#include "modes/driver/driver.h"
#include "modes/driver/raw_file.h"
#include "modes/driver/request_block.h"
#include "modes/input/interpret_file.h"

void consumeRecords(uint8_t* data, uint32_t length) {
  size_t count = length;
  feedRecords(nullptr, data, count);
  if (count != 0) printDiagnostic("reply ends in an incomplete record, %ld bytes not shown\n", asLong32(count));
}

void deliverResult(RequestBlock* block) {
  if (!rawFileIsOpen()) {
    consumeRecords(block->data, block->length);
    queFree(block);
    return;
  }
  // Written raw; a pcapng export still sees the records.
  tapRecords(block->data, block->length);
  rawFileQueueBlock(block);
  while (queIsPending(block)) {
    uint32_t bytes = awaitRequest(block);
    writeBlock(block, bytes);
  }
  if (recordCountReached()) terminate(0);  // the whole reply is written raw
}

void deliverCopy(RequestBlock* block, uint32_t bytes) {
  block->length = bytes;
  if (!rawFileIsOpen()) {
    if (bytes) consumeRecords(block->data, bytes);
    queFree(block);
    return;
  }
  tapRecords(block->data, bytes);
  rawFileWrapCheck();
  rawFileQueueBlock(block);
}
