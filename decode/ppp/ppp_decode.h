// Entries of the PPP decoder's parts. Every decoder appends to the frame
// text; its bytes run from the position named to the end of the payload.
#pragma once

#include <cstddef>

#include "base/byteview.h"
#include "base/textbuf.h"

// Size of the frame text of one record.
constexpr size_t kPppFrameText = 1024;

// Protocol dispatch; bytes start at the protocol field.
void pppDecodeProtocol(TextBuf& text, ByteView bytes);
// Protocols 0xC0xx, 0xC2xx, 0xC4xx; bytes start at the protocol field.
void pppDecodeLinkProtocol(TextBuf& text, ByteView bytes);
// Protocols 0x80xx; bytes start at the protocol field's second byte.
void pppDecodeNcp(TextBuf& text, ByteView bytes);
// Protocols 0x02xx; bytes start at the protocol field's second byte.
void pppNameBridgeProtocol(TextBuf& text, ByteView bytes);
// bytes start right after the multilink protocol field.
void pppDecodeMultilink(TextBuf& text, ByteView bytes);

// Control-packet decoders; bytes start at the packet's code byte.
void pppDecodeLcp(TextBuf& text, ByteView bytes);
void pppDecodePap(TextBuf& text, ByteView bytes);
void pppDecodeSpap(TextBuf& text, ByteView bytes);
void pppDecodeChap(TextBuf& text, ByteView bytes);
void pppDecodeCbcp(TextBuf& text, ByteView bytes);
void pppDecodeIpcp(TextBuf& text, ByteView bytes);
void pppDecodeNbfcp(TextBuf& text, ByteView bytes);
void pppDecodeIpxcp(TextBuf& text, ByteView bytes);
void pppDecodeCcp(TextBuf& text, ByteView bytes);
void pppDecodeBacp(TextBuf& text, ByteView bytes);
void pppDecodeBap(TextBuf& text, ByteView bytes);

// The printable copy: each byte reduced to seven bits, control characters
// and 0x7F shown as ".".
void pppPrintable(TextBuf& text, ByteView bytes);
// " - '", the printable copy, "'".
void pppAppendQuoted(TextBuf& text, ByteView bytes);
// " '", the printable copy, "'".
void pppAppendNameQuoted(TextBuf& text, ByteView bytes);
// The bytes as they stand; a zero byte ends the copy, so the frame text
// stays one string.
void pppAppendRaw(TextBuf& text, ByteView bytes);

// "'", the printable copy of the bytes without their trailing zeros, "'".
void bapAppendTrimmed(TextBuf& text, ByteView bytes);

// Bytes of the address-and-control prefix at the start of a payload (one of
// its three logged forms), 0 when there is none.
size_t pppAddressControlSize(ByteView payload);

// Decodes a whole payload into the frame text: the address-and-control
// prefix, the protocol test and the dispatch.
void pppDecodeFrame(TextBuf& text, ByteView payload);
