#include "base/nametable.h"

const char* nameLookup(const NameEntry* table, size_t count, uint32_t code, const char* fallback) {
  const NameEntry* row = findRow(table, count, &NameEntry::code, code);
  return row ? row->name : fallback;
}
