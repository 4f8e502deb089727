// The line monitor (-moni).
#pragma once

#include <cstddef>
#include <cstdint>

// How a run of the monitor's record consumer ended: framing it cannot read
// (an old-form record, an impossible length) stops it.
struct MonitorStatus {
  enum Framing { kSound, kOldForm, kOversized } framing = kSound;
  size_t length = 0;  // the oversized record's length
  bool failed() const { return framing != kSound; }
};

// Record consumer of the monitor; same contract as recordLoop. file is the
// name of the replayed file, or nullptr for live data.
MonitorStatus monitorRecords(const char* file, uint8_t* buf, size_t& count);

// Called by the capture after every wait: a resized window is drawn again
// even when no records arrive.
void monitorIdle();

// The diagnostic of a failed status.
void monitorReportStatus(const MonitorStatus& status);

// Restores the console if the monitor took it; the clean-up the monitor
// registers for termination when it sets the console up.
void consoleRestore(int code);
