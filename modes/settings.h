// Process-wide settings, filled once from the command line.
#pragma once

#include <cstdint>

#include "base/record.h"
#include "dispatch/pcap_export.h"
constexpr uint32_t kMaskGet = 0xFFFFFFFF;

// What Wireshark asks of its capture source (its extcap interface).
struct ExtcapRequest {
  bool interfaces = false;            // --extcap-interfaces
  bool dlts = false;                  // --extcap-dlts
  bool config = false;                // --extcap-config
  bool capture = false;               // --capture
  const char* version = nullptr;      // --extcap-version: Wireshark's version
  const char* interface = nullptr;    // --extcap-interface
  const char* fifo = nullptr;         // --fifo: the capture's pcapng goes here
  const char* controlIn = nullptr;    // --extcap-control-in: toolbar to us
  const char* controlOut = nullptr;   // --extcap-control-out: us to toolbar
  const char* driver = nullptr;       // --extcap-driver: all, wmp, capi or an id
  bool any() const { return interfaces || dlts || config || capture; }
};

struct Settings {
  const char* deviceName = "\\\\.\\Norwin_QVMAINT";
  bool overlappedWrites = true;
  uint16_t driverId = kNoDriver;
  uint32_t debugMask = 0xFFFFFFFF;
  uint32_t period = 2000;         // ms
  uint32_t copyThreshold = 32768; // bytes
  uint32_t bufferSize = 0x400000; // bytes
  uint32_t wrapLimit = 0xFFFFFFFF;
  int processorFilter = -1;
  unsigned extraCopies = 0;
  uint16_t timeStartHour = 0, timeStartMinute = 0;
  uint16_t timeEndHour = 23, timeEndMinute = 59;
  bool compactBChannel = false;
  bool facilityDecoding = false;
  const char* rawOutputFile = nullptr;
  const char* remarksTag = nullptr;
  const char* inputFile = nullptr;
  const char* crashDumpFile = nullptr;
  unsigned monitor = 0;
  const char* pcapngFile = nullptr;  // --pcapng: export of the frames, "-" for stdout
  uint32_t pcapngKinds = kPcapAllKinds;  // --pcapng-kinds: bit k exports PcapExportKind k
  bool pcapngText = true;           // text beside a file export (off for "-" and extcap)
  uint32_t durationSeconds = 0;     // --duration: end a capture after this long; 0 never
  uint64_t recordCount = 0;         // --count: end after this many records; 0 never
  const char* deviceDir = nullptr;  // --device-dir: the socket directory, in place of the environment's
  ExtcapRequest extcap;             // the --extcap-* and --capture options
  const char* jsonFile = nullptr;    // --json: JSON lines of the records, "-" for stdout
  bool detail = false;  // --detail: element fields below each element
  bool calls = false;   // --calls: the call ledger instead of the record lines
};

extern Settings g_settings;
