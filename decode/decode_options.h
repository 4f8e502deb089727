// The choices that change what the decoders print, handed down by the
// dispatchers; no decoder looks at the program's settings.
#pragma once

struct EventSink;

struct DecodeOptions {
  bool compactBChannel = false;   // B-channel data as one hex line
  bool facilityDecoding = false;  // facility elements decoded as ROSE
  EventSink* events = nullptr;    // who takes the decoded events; null: nobody
  bool detail = false;            // element fields (and charging arguments) below each element
};
