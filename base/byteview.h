// Bounds-checked read-only view over record and entry bytes.
//
// Every decoder reads its input through a ByteView: a field that lies wholly
// or partly outside the view reads as zero (or as absent through has()), so a
// short record can never make a decoder read past its buffer. A zero-padded
// view covers more bytes than it holds: code that takes `data` directly must
// stop at `filled`, not at `size`.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteView {
  const uint8_t* data = nullptr;
  size_t size = 0;    // bytes the view covers
  size_t filled = 0;  // the first of them, held at data; the rest read as zero

  constexpr ByteView() = default;
  constexpr ByteView(const uint8_t* d, size_t n) : data(n ? d : nullptr), size(d ? n : 0), filled(size) {}
  // A view of extent bytes whose first n are held at d and whose rest read
  // as zero (never past n bytes of d).
  static constexpr ByteView zeroPadded(const uint8_t* d, size_t n, size_t extent) {
    ByteView v(d, n);
    if (extent > v.size) v.size = extent;
    return v;
  }

  constexpr bool empty() const { return size == 0; }
  // True when the len bytes at off lie inside the view.
  constexpr bool has(size_t off, size_t len = 1) const {
    return off <= size && len <= size - off;
  }
  constexpr uint8_t u8(size_t off) const { return off < filled ? data[off] : 0; }
  constexpr int8_t s8(size_t off) const { return static_cast<int8_t>(u8(off)); }
  constexpr uint16_t le16(size_t off) const {
    return static_cast<uint16_t>(u8(off) | (u8(off + 1) << 8));
  }
  constexpr uint32_t le32(size_t off) const {
    return static_cast<uint32_t>(le16(off)) | (static_cast<uint32_t>(le16(off + 2)) << 16);
  }
  constexpr uint16_t be16(size_t off) const {
    return static_cast<uint16_t>((u8(off) << 8) | u8(off + 1));
  }
  constexpr uint32_t be32(size_t off) const {
    return (static_cast<uint32_t>(be16(off)) << 16) | be16(off + 2);
  }
  // The part of the view from off, at most len bytes; empty when off is past
  // the end. Zero padding stays padding in the part.
  constexpr ByteView sub(size_t off, size_t len = SIZE_MAX) const {
    if (off >= size) return ByteView();
    size_t n = size - off;
    ByteView v;
    v.size = len < n ? len : n;
    if (off < filled) {
      v.data = data + off;
      v.filled = filled - off < v.size ? filled - off : v.size;
    }
    return v;
  }
  // Pointer to the byte at off, or nullptr when off is past the held bytes.
  constexpr const uint8_t* at(size_t off) const { return off < filled ? data + off : nullptr; }
  // Length of the zero-terminated text at off, stopping at the view's end.
  constexpr size_t strLen(size_t off) const {
    size_t n = 0;
    while (off + n < filled && data[off + n] != 0) ++n;
    return n;
  }
};
