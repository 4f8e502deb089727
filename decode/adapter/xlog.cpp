// The xlog decoder: one printer per entry code, then the entry's newline.
// Codes without a line form print the newline alone.
#include "decode/adapter/xlog.h"

#include "decode/adapter/register_dump.h"
#include "decode/adapter/xlog_codes.h"

namespace {

using XlogPrinter = void (*)(TextBuf& text, ByteView e);

struct PrinterRow {
  uint8_t code;
  XlogPrinter print;
};

constexpr PrinterRow kPrinters[] = {
    {1, xlogPrintBChannel},       {2, xlogPrintBChannel},      {3, xlogPrintFrame},
    {4, xlogPrintFrame},          {5, xlogPrintSigEvent},      {6, xlogPrintL2Primitive},
    {7, xlogPrintL2Primitive},    {8, xlogPrintDebugCode},     {9, xlogPrintMdlError},
    {10, xlogPrintTaskTransfer},  {11, xlogPrintTaskTransfer}, {12, xlogPrintFrame},
    {13, xlogPrintFrame},         {14, xlogPrintNlIndication}, {15, xlogPrintNlRequest},
    {16, xlogPrintTaskMessage},   {18, xlogPrintIoRequest},    {19, xlogPrintIoRequest},
    {20, xlogPrintL1State},       {23, xlogPrintEyeSamples},    {24, xlogPrintText},         {25, xlogPrintAudioSamples},
    {50, xlogRegisterDump},       {130, xlogPrintCapi11},      {131, xlogPrintCapi11},
    {201, xlogPrintNlReturnCode}, {202, xlogPrintNlNotReady},  {220, xlogPrintOkbRequest},
    {221, xlogPrintOkbReturnCode}, {222, xlogPrintOkbIndication},
};

// Printer by code, built once from the rows so that dispatch is one index.
struct PrinterIndex {
  XlogPrinter byCode[256] = {};
  constexpr PrinterIndex() {
    for (const PrinterRow& row : kPrinters) byCode[row.code] = row.print;
  }
};
constexpr PrinterIndex kPrinterIndex;

}  // namespace

// The whole text of an entry is composed and written once; a longer one (a
// long signalling message decoded with its facilities) goes out in pieces.
constexpr size_t kEntryText = 32768;

static void decodePadded(FILE* out, ByteView e, const DecodeOptions& options) {
  StreamText<kEntryText> text(out);
  uint8_t code = e.u8(0);
  // The segment collector alone hands on to another decoder, so it alone
  // takes the options.
  if (code == 21 || code == 22)
    xlogCollectSegment(text, e, options);
  else if (XlogPrinter print = kPrinterIndex.byCode[code])
    print(text, e);
  text.addChar('\n');
}

void xlogDecodeEntry(FILE* out, ByteView entry, const DecodeOptions& options) {
  decodePadded(out, xlogEntryView(entry), options);
}

void xlogDecodeEntry(FILE* out, const uint8_t* copy) {
  decodePadded(out, ByteView(copy, kEntryCopySize), DecodeOptions{});
}

void xlogResetState() {
  xlogResetCollector();
  xlogResetRegisters();
}
