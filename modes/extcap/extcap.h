// marlog as a capture source of Wireshark (its extcap interface): the
// answers to Wireshark's questions, and the toolbar's control pipes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The one interface marlog offers.
constexpr char kExtcapInterface[] = "marlog";

// --extcap-interfaces: the extcap line (with version), the interface and its
// toolbar controls. Opens nothing.
void extcapPrintInterfaces(FILE* out, const char* version);
// --extcap-dlts and --extcap-config of the interface; false (nothing
// printed) for an interface that is not ours.
bool extcapPrintDlts(FILE* out, const char* interface);
bool extcapPrintConfig(FILE* out, const char* interface);

// The toolbar's controls, by their numbers in the interface listing.
constexpr uint8_t kControlRemarkText = 0;
constexpr uint8_t kControlRemarkButton = 1;

// Control-pipe commands (Wireshark's numbering).
enum ExtcapCommand : uint8_t {
  kExtcapInitialized = 0,
  kExtcapSet = 1,
  kExtcapStatusbar = 6,
};

// One message of a control pipe: 'T', a 3-byte big-endian length (control
// number, command and payload), the control number, the command, the payload.
struct ExtcapMessage {
  uint8_t control = 0;
  uint8_t command = 0;
  const uint8_t* payload = nullptr;
  size_t payloadLength = 0;
};

enum class ExtcapParse {
  kMessage,   // a whole message at the start of the bytes; used says how many
  kNeedMore,  // not enough bytes yet
  kBroken,    // not a message: the stream cannot be followed any further
};
ExtcapParse extcapParseMessage(const uint8_t* bytes, size_t count, ExtcapMessage& message, size_t& used);

// Writes a message into out (room for 6 + payload bytes); its length.
size_t extcapComposeMessage(uint8_t* out, uint8_t control, uint8_t command, const char* payload,
                            size_t payloadLength);

// The remark toolbar's state: Set of the text control keeps the text, the
// button sends it. Returns true when a remark is to be sent now, its text in
// text (zero-terminated, control characters replaced by blanks).
struct RemarkToolbar {
  char text[512] = {};
  bool take(const ExtcapMessage& message);
};

// Starts the thread that reads controlIn and sends a remark, behind tag,
// whenever the toolbar's button is pressed; controlOut (may be nullptr) gets
// a status-bar line for each remark. Pipes that cannot be opened leave the
// capture running without the toolbar, after a diagnostic.
void extcapControlStart(const char* controlIn, const char* controlOut, const char* tag);
