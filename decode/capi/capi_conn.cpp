// Connection table. A slot is free (controller 0), pending (controller,
// PLCI 0, reached through the list only) or bound (entered in the index).
#include "decode/capi/capi_conn.h"

#include <cstring>

namespace {

unsigned keyController(uint32_t a) { return a & 0x7Fu; }
unsigned keyPlci(uint32_t a) { return (a >> 8) & 0xFFu; }

// Initialises the table on first use; false when it had to, so the caller
// treats its key as having no slot.
bool ready(CapiConnTable& t) {
  if (t.ready) return true;
  std::memset(t.slot, 0, sizeof t.slot);
  std::memset(t.index, 0, sizeof t.index);
  for (unsigned i = 0; i < 256; ++i) {
    t.slot[i].next = static_cast<uint8_t>(i + 1);
    t.slot[i].prev = static_cast<uint8_t>(i - 1);
  }
  t.ready = true;
  return false;
}

void unlink(CapiConnTable& t, uint8_t s) {
  CapiConnSlot& c = t.slot[s];
  t.slot[c.prev].next = c.next;
  t.slot[c.next].prev = c.prev;
}

void insertAfter(CapiConnTable& t, uint8_t at, uint8_t s) {
  CapiConnSlot& c = t.slot[s];
  c.prev = at;
  c.next = t.slot[at].next;
  t.slot[c.next].prev = s;
  t.slot[at].next = s;
}

void moveToFront(CapiConnTable& t, uint8_t s) {
  unlink(t, s);
  insertAfter(t, 0, s);
}

void moveToBack(CapiConnTable& t, uint8_t s) {
  unlink(t, s);
  insertAfter(t, t.slot[0].prev, s);
}

uint8_t& indexOf(CapiConnTable& t, unsigned controller, unsigned plci) { return t.index[controller & 0x7F][plci & 0xFF]; }

// The key's bound slot, 0 when none.
uint8_t lookup(CapiConnTable& t, uint32_t a) {
  if (!ready(t)) return 0;
  if (keyController(a) == 0 || keyPlci(a) == 0) return 0;
  return indexOf(t, keyController(a), keyPlci(a));
}

void release(CapiConnTable& t, uint8_t s) {
  CapiConnSlot& c = t.slot[s];
  indexOf(t, c.controller, c.plci) = 0;
  c.controller = 0;
  c.plci = 0;
  moveToBack(t, s);
}

}  // namespace

void capiConnTouch(CapiConnTable& t, uint32_t addressing) {
  if (uint8_t s = lookup(t, addressing)) moveToFront(t, s);
}

void capiConnRememberB3(CapiConnTable& t, uint32_t addressing, unsigned b3Protocol) {
  uint8_t s = lookup(t, addressing);
  if (s) {
    moveToFront(t, s);
  } else {
    s = t.slot[0].prev;
    CapiConnSlot& c = t.slot[s];
    if (c.controller && c.plci && indexOf(t, c.controller, c.plci) == s) indexOf(t, c.controller, c.plci) = 0;
    c.controller = static_cast<uint8_t>(keyController(addressing));
    c.plci = static_cast<uint8_t>(keyPlci(addressing));
    // A key without a controller leaves the slot free where it stands.
    if (c.controller) {
      if (c.plci) indexOf(t, c.controller, c.plci) = s;
      moveToFront(t, s);
    }
  }
  t.slot[s].b3 = static_cast<uint8_t>(b3Protocol);
}

void capiConnBind(CapiConnTable& t, uint32_t addressing) {
  if (uint8_t s = lookup(t, addressing)) {
    release(t, s);
    return;
  }
  unsigned controller = keyController(addressing), plci = keyPlci(addressing);
  if (controller == 0 || plci == 0) return;
  uint8_t found = 0;
  for (uint8_t s = t.slot[0].next; s != 0 && t.slot[s].controller != 0; s = t.slot[s].next)
    if (t.slot[s].controller == controller && t.slot[s].plci == 0) found = s;
  if (!found) return;
  t.slot[found].plci = static_cast<uint8_t>(plci);
  indexOf(t, controller, plci) = found;
  moveToFront(t, found);
}

void capiConnRelease(CapiConnTable& t, uint32_t addressing) {
  if (uint8_t s = lookup(t, addressing)) release(t, s);
}

unsigned capiConnB3Protocol(CapiConnTable& t, uint32_t addressing) {
  uint8_t s = lookup(t, addressing);
  return s ? t.slot[s].b3 : 0;
}

