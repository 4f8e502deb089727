// Where the driver's replies go: to the record loop or the line monitor, or,
// with a raw output file, to the file. The one-shot commands, the capture
// and the crash-dump analysis all deliver through here.
#pragma once

#include <cstdint>

struct RequestBlock;

// Hands a reply's records to the record loop (or the line monitor); reports
// bytes of an incomplete last record, which cannot be printed.
void consumeRecords(uint8_t* data, uint32_t length);

// A one-shot reply: prints its records, or stores them in the raw file and
// waits until the write has finished. The block is released either way.
void deliverResult(RequestBlock* block);

// A capture reply of bytes: prints and releases it, or queues it for the raw
// file (starting a new generation first when the file has reached its
// wraparound limit).
void deliverCopy(RequestBlock* block, uint32_t bytes);
