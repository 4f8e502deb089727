#include "decode/ppp/ppp.h"
#include "base/hexdump.h"

void printBinaryRecord(FILE* out, const DebugRecord& rec) {
  StreamText<4096> text(out);
  text.add("%d bytes", rec.length);
  addHexDumpBlock(text, rec.payload, rec.length);
  text.addChar('\n');
}
