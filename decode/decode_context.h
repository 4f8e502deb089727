// What the decoders remember between records, and the choices that change
// what they print. The run mode owns one for the whole run and hands it down
// with the output stream; a fresh one is a decoder that has seen nothing.
#pragma once

#include "decode/adapter/register_dump.h"
#include "decode/adapter/xlog_collection.h"
#include "decode/capi/capi_conn.h"
#include "decode/decode_options.h"

struct DecodeContext {
  DecodeOptions options;
  XlogCollection collection;              // signalling segments (codes 21, 22)
  XlogHandoffObserver observer = nullptr;  // sees each completed collection
  RegisterArea registers;                 // the first part of a register dump
  CapiConnTable connections;              // B3 protocol per controller/PLCI
};
