// The CAPI connection table: remembers the B3 protocol chosen for each
// controller/PLCI so that the NCPI of later B3 messages can be decoded.
//
// Keyed by controller (bits 0-6) and PLCI (bits 8-15) of a message's
// addressing value; all NCCIs of a PLCI share its slot. 255 slots kept in
// least-recently-used order; lives for the whole run.
#pragma once

#include <cstdint>

// 256 slots on a circular doubly linked list through slot 0 (the head; after
// it the most recently used, before it the least recently used) and an index
// from controller/PLCI to slot. Set up on first use.
struct CapiConnSlot {
  uint8_t next;
  uint8_t prev;
  uint8_t controller;
  uint8_t plci;
  uint8_t b3;
};
struct CapiConnTable {
  bool ready = false;
  CapiConnSlot slot[256];
  uint8_t index[128][256];
};

// Moves the key's slot, if any, to the front.
void capiConnTouch(CapiConnTable& t, uint32_t addressing);
// Records the low byte of b3Protocol for the key, taking the least recently
// used slot when the key has none (a controller-only key makes it pending).
void capiConnRememberB3(CapiConnTable& t, uint32_t addressing, unsigned b3Protocol);
// CONNECT_CONF: gives the controller's oldest pending slot the PLCI. A PLCI
// that already has a slot is released instead.
void capiConnBind(CapiConnTable& t, uint32_t addressing);
// DISCONNECT_IND: frees the key's slot.
void capiConnRelease(CapiConnTable& t, uint32_t addressing);
// The remembered B3 protocol of the key, 0 when it has no slot.
unsigned capiConnB3Protocol(CapiConnTable& t, uint32_t addressing);
