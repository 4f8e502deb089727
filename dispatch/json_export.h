// JSON Lines output of the records the record loop prints: one object per
// record, with the record's fields, its text lines and the events its
// decoders found, written per buffer of records like the text.
//
// The record loop decodes a record into the export's text stream (instead
// of the terminal), then hands the text to jsonExportRecord; the decoders'
// events reach the export's sink while the record is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/record.h"
#include "decode/events.h"

struct JsonExportState;  // the writer's buffers (json_export.cpp)

struct JsonExport {
  JsonExportState* state = nullptr;
  EventSink sink;
  const char* name = nullptr;  // the file as given ("-": standard output)
  bool toStdout = false;
  uint64_t records = 0;  // objects written
  size_t textDone = 0;   // bytes of the text stream that belong to records composed
};

// Opens the file ("-" is standard output). False, after a diagnostic, when
// it cannot be opened.
bool jsonExportOpen(JsonExport& j, const char* name);
bool jsonExportActive(const JsonExport& j);

// The stream the record loop writes into while the export runs, its bytes
// so far (flushed; valid until the next write) and the reset that empties it.
FILE* jsonExportTextStream(JsonExport& j);
const char* jsonExportText(JsonExport& j, size_t& length);
void jsonExportTextReset(JsonExport& j);

// Starts a record: the events that follow belong to rec.
void jsonExportBegin(JsonExport& j, const DebugRecord& rec);

// What one record is written as: how the text mode shows its class, the
// route it took and its text (the record's lines, each ended by '\n';
// notes are the record loop's own lines before it, such as a sequence gap).
struct JsonRecordText {
  char letter = '?';
  const char* kind = "text";
  const char* text = nullptr;
  size_t textLength = 0;
  const char* notes = nullptr;
  size_t notesLength = 0;
};

// Composes the record's object (its events collected since jsonExportBegin).
void jsonExportRecord(JsonExport& j, const DebugRecord& rec, const JsonRecordText& t);

// The run's closing object, which is not a record's: {"kind": kind, "events":
// [...]} with the events the sink took after jsonExportEventsBegin and no
// record fields; nothing is written when none came.
void jsonExportEventsBegin(JsonExport& j);
void jsonExportEventsObject(JsonExport& j, const char* kind);

// End of a buffer of records: the composed lines are written out. A write
// error prints a diagnostic and ends the program with code 1.
void jsonExportBufferEnd(JsonExport& j);

// Writes the rest and closes the file; false after a diagnostic when a
// write failed. Nothing when not open.
bool jsonExportFinish(JsonExport& j);

// The route of a record, for the "kind" field.
const char* jsonRecordKind(const DebugRecord& rec);
