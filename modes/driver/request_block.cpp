#include "modes/driver/request_block.h"

#include <cstdlib>
#include <new>

#include "base/diag.h"
#include "platform/event.h"

// The process's request blocks: one driver connection, one set of queues.
static struct {
  RequestBlock* freeHead = nullptr;
  RequestBlock* freeTail = nullptr;
  RequestBlock* pendingHead = nullptr;
  RequestBlock* allHead = nullptr;  // every block, for the release at the end
} g_queues;

// Unlinks block from the singly linked list at head; true when it was there.
static bool unlink(RequestBlock*& head, RequestBlock* block, RequestBlock** tail = nullptr) {
  RequestBlock* prev = nullptr;
  for (RequestBlock* b = head; b; prev = b, b = b->link) {
    if (b != block) continue;
    if (prev)
      prev->link = b->link;
    else
      head = b->link;
    if (tail && *tail == b) *tail = prev;
    b->link = nullptr;
    return true;
  }
  return false;
}

RequestBlock* queAlloc(uint32_t capacity) {
  RequestBlock* prev = nullptr;
  for (RequestBlock* b = g_queues.freeHead; b; prev = b, b = b->link) {
    if (b->capacity < capacity) continue;
    if (prev)
      prev->link = b->link;
    else
      g_queues.freeHead = b->link;
    if (g_queues.freeTail == b) g_queues.freeTail = prev;
    b->link = nullptr;
    b->length = 0;
    b->done = 0;
    return b;
  }
  // The header and the data area in one allocation, as the block's life is
  // the run's.
  void* mem = std::malloc(sizeof(RequestBlock) + capacity);
  if (!mem) return nullptr;
  // Bound to this thread: the lists are the main thread's alone.
  registerCleanup(kCleanupBlocks, [](int) { queReleaseAll(); }, true);
  RequestBlock* block = new (mem) RequestBlock;
  block->event = eventCreate();
  if (!block->event) {
    block->~RequestBlock();
    std::free(mem);
    return nullptr;
  }
  block->capacity = capacity;
  block->data = reinterpret_cast<uint8_t*>(block + 1);
  block->allNext = g_queues.allHead;
  g_queues.allHead = block;
  return block;
}

void queFree(RequestBlock* block) {
  if (!block) return;
  for (RequestBlock* b = g_queues.freeHead; b; b = b->link)
    if (b == block) return;  // freed twice: a second link would make a cycle
  unlink(g_queues.pendingHead, block);
  block->link = nullptr;
  if (g_queues.freeTail)
    g_queues.freeTail->link = block;
  else
    g_queues.freeHead = block;
  g_queues.freeTail = block;
}

void queReleaseAll() {
  for (RequestBlock* b = g_queues.freeHead; b; b = b->link) b->releasing = true;
  for (RequestBlock* b = g_queues.pendingHead; b; b = b->link) b->releasing = true;
  RequestBlock** at = &g_queues.allHead;
  while (*at) {
    RequestBlock* b = *at;
    if (b->releasing) {
      *at = b->allNext;
      eventClose(b->event);
      b->~RequestBlock();
      std::free(b);
    } else {
      at = &b->allNext;
    }
  }
  g_queues.freeHead = g_queues.freeTail = nullptr;
  g_queues.pendingHead = nullptr;
}

void prepareBlock(RequestBlock* block, BlockTarget target, const void* handle, CompletionRoutine completion) {
  eventReset(block->event);
  block->target = target;
  block->handle = handle;
  block->completion = completion;
  block->overlapped.offset = 0;
  block->overlapped.offsetHigh = 0;
  block->overlapped.event = block->event;
}

void packRequest(uint8_t (&in)[kRequestInputSize], const uint32_t (&words)[4]) {
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) in[i * 4 + k] = static_cast<uint8_t>(words[i] >> (8 * k));
}

void quePending(RequestBlock* block) {
  if (queIsPending(block)) return;
  block->link = g_queues.pendingHead;
  g_queues.pendingHead = block;
}

bool queIsPending(const RequestBlock* block) {
  for (RequestBlock* b = g_queues.pendingHead; b; b = b->link)
    if (b == block) return true;
  return false;
}

RequestBlock* pendingAt(int i) {
  if (i < 0) return nullptr;
  RequestBlock* b = g_queues.pendingHead;
  while (b && i-- > 0) b = b->link;
  return b;
}

int pendingEvents(PlatformEvent** events, int n) {
  int count = 0;
  for (RequestBlock* b = g_queues.pendingHead; b && count < n; b = b->link) events[count++] = b->event;
  return count;
}

bool pendingOn(const void* handle) {
  for (RequestBlock* b = g_queues.pendingHead; b; b = b->link)
    if (b->handle == handle) return true;
  return false;
}

int pendingCount() {
  int n = 0;
  for (RequestBlock* b = g_queues.pendingHead; b; b = b->link) ++n;
  return n;
}

int freeCount() {
  int n = 0;
  for (RequestBlock* b = g_queues.freeHead; b; b = b->link) ++n;
  return n;
}

void queUnpend(RequestBlock* block) { unlink(g_queues.pendingHead, block); }
