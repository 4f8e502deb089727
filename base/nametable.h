// Constant tables and the shared lookups over them.
//
// Every table of rows is searched with findRow: the first row whose key field
// equals the code. Name tables are {code, name} rows (nameOf) or arrays of
// names indexed by the code (nameAt); both fall back to a text given by the
// caller.
#pragma once

#include <cstddef>
#include <cstdint>

// The first of count rows whose key field equals code, or nullptr.
template <typename Row, typename Field>
constexpr const Row* findRow(const Row* rows, size_t count, Field Row::*key, uint32_t code) {
  for (size_t i = 0; i < count; ++i)
    if (static_cast<uint32_t>(rows[i].*key) == code) return &rows[i];
  return nullptr;
}
template <typename Row, size_t N, typename Field>
constexpr const Row* findRow(const Row (&rows)[N], Field Row::*key, uint32_t code) {
  return findRow(rows, N, key, code);
}

struct NameEntry {
  uint32_t code;
  const char* name;
};

const char* nameLookup(const NameEntry* table, size_t count, uint32_t code, const char* fallback);

template <size_t N>
const char* nameOf(const NameEntry (&table)[N], uint32_t code, const char* fallback = nullptr) {
  return nameLookup(table, N, code, fallback);
}

// Indexed table: the name at index code, or fallback when code is outside the
// table or the slot is empty (nullptr).
template <size_t N>
const char* nameAt(const char* const (&table)[N], uint32_t code, const char* fallback = nullptr) {
  return (code < N && table[code]) ? table[code] : fallback;
}

// A {code, name} table turned at compile time into names indexed by the code,
// for the tables looked up for every element or message: one index instead
// of a search. The first row of a code wins, as with nameOf; every code must
// lie below N (see codesBelow).
template <size_t N>
struct NameIndex {
  const char* names[N] = {};
  template <size_t R>
  constexpr explicit NameIndex(const NameEntry (&rows)[R]) {
    for (size_t i = R; i-- > 0;)
      if (rows[i].code < N) names[rows[i].code] = rows[i].name;
  }
  const char* find(uint32_t code, const char* fallback = nullptr) const {
    return code < N && names[code] ? names[code] : fallback;
  }
};

template <size_t R>
constexpr bool codesBelow(const NameEntry (&rows)[R], uint32_t limit) {
  for (const NameEntry& row : rows)
    if (row.code >= limit) return false;
  return true;
}
