// The key decoder: single bytes, UTF-8 characters, and the escape sequences of xterm, rxvt,
// the Linux console and tmux/screen, each looked up in a table. Modifier parameters (Shift,
// Ctrl, Alt) are ignored, so a modified key gives the codes of the plain key.
#include "console/key_decoder.h"

#include "console/text_width.h"

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr int kNoPrefix = -1;  // a single code

struct KeyCodes {
  int prefix;
  int code;
};

// The codes of the console the game was designed for.
constexpr KeyCodes kHome{224, 71};
constexpr KeyCodes kUp{224, 72};
constexpr KeyCodes kPageUp{224, 73};
constexpr KeyCodes kLeft{224, 75};
constexpr KeyCodes kRight{224, 77};
constexpr KeyCodes kEnd{224, 79};
constexpr KeyCodes kDown{224, 80};
constexpr KeyCodes kPageDown{224, 81};
constexpr KeyCodes kInsert{224, 82};
constexpr KeyCodes kDelete{224, 83};
constexpr KeyCodes kF1{0, 59};
constexpr KeyCodes kF2{0, 60};
constexpr KeyCodes kF3{0, 61};
constexpr KeyCodes kF4{0, 62};
constexpr KeyCodes kF5{0, 63};
constexpr KeyCodes kF6{0, 64};
constexpr KeyCodes kF7{0, 65};
constexpr KeyCodes kF8{0, 66};
constexpr KeyCodes kF9{0, 67};
constexpr KeyCodes kF10{0, 68};
constexpr KeyCodes kF11{224, 133};
constexpr KeyCodes kF12{224, 134};
// Keys that console's table gives without a character of their own.
constexpr KeyCodes kShiftTab{0, 15};
constexpr KeyCodes kKeypadCentre{0, 76};  // keypad 5 with Num Lock off
constexpr KeyCodes kCtrlAt{0, 3};         // Ctrl+@ (Ctrl+2, Ctrl+Space): the byte 0

// CSI <number> ~, and rxvt's CSI <number> ^ / $ / @ for the same key with Ctrl, Shift or
// both. rxvt and the Linux console send 25..34 for Shift+F3 to Shift+F10.
struct NumberedKey {
  int number;
  KeyCodes key;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, kHome}, {2, kInsert}, {3, kDelete}, {4, kEnd},  {5, kPageUp}, {6, kPageDown}, {7, kHome},
    {8, kEnd},  {11, kF1},    {12, kF2},    {13, kF3},  {14, kF4},    {15, kF5},      {17, kF6},
    {18, kF7},  {19, kF8},    {20, kF9},    {21, kF10}, {23, kF11},   {24, kF12},     {25, kF3},
    {26, kF4},  {28, kF5},    {29, kF6},    {31, kF7},  {32, kF8},    {33, kF9},      {34, kF10},
};

// CSI [parameters] <letter>: xterm's cursor keys and modified F1..F4, rxvt's Shift+arrows
// (lower case), the Linux console's keypad 5 (G).
struct LetterKey {
  char final;
  KeyCodes key;
};
constexpr LetterKey kCsiKeys[] = {
    {'A', kUp},    {'B', kDown},         {'C', kRight},        {'D', kLeft}, {'H', kHome},
    {'F', kEnd},   {'E', kKeypadCentre}, {'G', kKeypadCentre}, {'P', kF1},   {'Q', kF2},
    {'R', kF3},    {'S', kF4},           {'Z', kShiftTab},     {'a', kUp},   {'b', kDown},
    {'c', kRight}, {'d', kLeft},
};

// SS3 [parameters] <letter>: cursor keys in application mode, F1..F4, and rxvt's
// Ctrl+arrows (lower case).
constexpr LetterKey kSs3Keys[] = {
    {'A', kUp},  {'B', kDown},         {'C', kRight}, {'D', kLeft},  {'H', kHome},
    {'F', kEnd}, {'E', kKeypadCentre}, {'P', kF1},    {'Q', kF2},    {'R', kF3},
    {'S', kF4},  {'a', kUp},           {'b', kDown},  {'c', kRight}, {'d', kLeft},
};

// SS3 <byte> from the keypad in application mode: each key gives the character printed on
// it (Enter and Tab their codes). The n-th final byte stands for the n-th character.
constexpr char kKeypadFinals[] = "MI Xjklmnopqrstuvwxy";
constexpr char kKeypadCharacters[] = "\r\t =*+,-./0123456789";
static_assert(sizeof kKeypadFinals == sizeof kKeypadCharacters, "one character for each key");

// The Linux console's F1..F5: CSI [ A to CSI [ E.
constexpr LetterKey kLinuxFunctionKeys[] = {
    {'A', kF1}, {'B', kF2}, {'C', kF3}, {'D', kF4}, {'E', kF5},
};

DecodedKey Waiting() {
  return DecodedKey{KeyKind::kWaiting, 0, 0, 0};
}
DecodedKey Dropped(std::size_t length) {
  return DecodedKey{KeyKind::kDropped, length, 0, 0};
}
DecodedKey Code(int code, std::size_t length) {
  return DecodedKey{KeyKind::kCode, length, 0, code};
}
DecodedKey Key(KeyCodes key, std::size_t length) {
  if (key.prefix == kNoPrefix) {
    return Code(key.code, length);
  }
  return DecodedKey{KeyKind::kExtended, length, key.prefix, key.code};
}

template <std::size_t N>
const KeyCodes* FindLetter(const LetterKey (&table)[N], char final) {
  for (const LetterKey& entry : table) {
    if (entry.final == final) {
      return &entry.key;
    }
  }
  return nullptr;
}

const KeyCodes* FindNumbered(int number) {
  for (const NumberedKey& entry : kNumberedKeys) {
    if (entry.number == number) {
      return &entry.key;
    }
  }
  return nullptr;
}

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte >= 0x7F;
}

// The outcome of reading one CSI or SS3 sequence.
enum class Sequence { kKnown, kUnknown, kIncomplete, kBroken };

struct ParsedSequence {
  Sequence outcome;
  std::size_t end;  // one past its last byte; for kBroken, the byte that broke it
  KeyCodes key;
};

// CSI: parameter bytes (digits ; : < = > ?), intermediate bytes, one final byte. rxvt ends
// its Shift forms with '$', which is taken as a final byte here.
ParsedSequence ParseCsi(std::string_view bytes, std::size_t at) {
  if (at < bytes.size() && bytes[at] == '[') {
    if (at + 1 >= bytes.size()) {
      return {Sequence::kIncomplete, bytes.size(), {}};
    }
    const unsigned char letter = static_cast<unsigned char>(bytes[at + 1]);
    if (IsControl(letter)) {
      return {Sequence::kBroken, at + 1, {}};
    }
    const KeyCodes* key = FindLetter(kLinuxFunctionKeys, static_cast<char>(letter));
    return {key ? Sequence::kKnown : Sequence::kUnknown, at + 2, key ? *key : KeyCodes{}};
  }
  bool privateMarker = false;
  bool pastFirst = false;  // later parameters are modifiers, which are ignored
  int number = -1;         // the first parameter, -1 when there is none
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F) {
    const char byte = bytes[at];
    if (byte >= '0' && byte <= '9') {
      if (!pastFirst) {
        number = (number < 0 ? 0 : number) * 10 + (byte - '0');
        number = number > 9999 ? 9999 : number;
      }
    } else if (byte == ';' || byte == ':') {
      pastFirst = true;
    } else {
      privateMarker = true;
    }
    ++at;
  }
  bool intermediates = false;
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F && bytes[at] != '$') {
    intermediates = true;
    ++at;
  }
  if (at >= bytes.size()) {
    return {Sequence::kIncomplete, bytes.size(), {}};
  }
  const char final = bytes[at];
  if (final != '$' && (final < 0x40 || final > 0x7E)) {
    return {Sequence::kBroken, at, {}};
  }
  const KeyCodes* key = nullptr;
  if (!privateMarker && !intermediates) {
    const bool numbered = final == '~' || final == '^' || final == '$' || final == '@';
    key = numbered ? FindNumbered(number) : FindLetter(kCsiKeys, final);
  }
  return {key ? Sequence::kKnown : Sequence::kUnknown, at + 1, key ? *key : KeyCodes{}};
}

// SS3: optional modifier parameters (digits and ;), then one character.
ParsedSequence ParseSs3(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) {
    ++at;
  }
  if (at >= bytes.size()) {
    return {Sequence::kIncomplete, bytes.size(), {}};
  }
  const unsigned char final = static_cast<unsigned char>(bytes[at]);
  if (IsControl(final)) {
    return {Sequence::kBroken, at, {}};
  }
  if (const KeyCodes* key = FindLetter(kSs3Keys, static_cast<char>(final))) {
    return {Sequence::kKnown, at + 1, *key};
  }
  for (std::size_t i = 0; kKeypadFinals[i] != '\0'; ++i) {
    if (kKeypadFinals[i] == static_cast<char>(final)) {
      return {Sequence::kKnown, at + 1, KeyCodes{kNoPrefix, kKeypadCharacters[i]}};
    }
  }
  return {Sequence::kUnknown, at + 1, {}};
}

// A sequence whose introducer ('[' or 'O') is at `at`, just after an Escape.
ParsedSequence ParseSequence(std::string_view bytes, std::size_t at) {
  return bytes[at] == '[' ? ParseCsi(bytes, at + 1) : ParseSs3(bytes, at + 1);
}

bool StartsSequence(std::string_view bytes, std::size_t at) {
  return at < bytes.size() && (bytes[at] == '[' || bytes[at] == 'O');
}

DecodedKey DecodeEscape(std::string_view bytes, bool timedOut) {
  if (bytes.size() == 1) {
    return timedOut ? Code(kEscape, 1) : Waiting();
  }
  if (StartsSequence(bytes, 1)) {
    const ParsedSequence sequence = ParseSequence(bytes, 1);
    switch (sequence.outcome) {
      case Sequence::kKnown:
        return Key(sequence.key, sequence.end);
      case Sequence::kUnknown:
        return Dropped(sequence.end);
      case Sequence::kBroken:
        return Dropped(sequence.end);
      case Sequence::kIncomplete:
        return timedOut ? Dropped(bytes.size()) : Waiting();
    }
  }
  // Escape, Escape and a sequence: the key with Alt (Meta) held, as rxvt sends it.
  if (static_cast<unsigned char>(bytes[1]) == kEscape) {
    if (bytes.size() == 2) {
      return timedOut ? Code(kEscape, 1) : Waiting();
    }
    if (StartsSequence(bytes, 2)) {
      const ParsedSequence sequence = ParseSequence(bytes, 2);
      if (sequence.outcome == Sequence::kKnown) {
        return Key(sequence.key, sequence.end);
      }
      if (sequence.outcome == Sequence::kIncomplete && !timedOut) {
        return Waiting();
      }
    }
  }
  // Escape followed by anything else is the Escape key; what follows is decoded afresh.
  return Code(kEscape, 1);
}

// One byte outside escape sequences and UTF-8.
DecodedKey DecodeAscii(unsigned char byte) {
  if (byte == 0) {
    return Key(kCtrlAt, 1);
  }
  if (byte == 0x7F) {
    return Code(8, 1);  // Backspace, as the console the game was designed for gives it
  }
  return Code(byte, 1);
}

// A whole UTF-8 character, consumed as one, so no lead byte is ever taken for a key code.
DecodedKey DecodeUtf8(std::string_view bytes, bool timedOut) {
  const auto length = static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(bytes[0])));
  if (length == 0) {
    return Dropped(1);  // a stray continuation byte or a byte that never starts a character
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) {
      return timedOut ? Dropped(bytes.size()) : Waiting();
    }
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      return Dropped(i);  // cut short: the byte that cut it is decoded afresh
    }
  }
  Utf8Decoder decoder;
  bool complete = false;
  for (std::size_t i = 0; i < length; ++i) {
    complete = FeedUtf8(decoder, static_cast<unsigned char>(bytes[i]));
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  return complete ? DecodedKey{KeyKind::kCharacter, length, 0, 0} : Dropped(length);
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, bool timedOut) {
  if (bytes.empty()) {
    return Waiting();
  }
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscape) {
    return DecodeEscape(bytes, timedOut);
  }
  if (first < 0x80) {
    return DecodeAscii(first);
  }
  return DecodeUtf8(bytes, timedOut);
}

int KeyCodeFor(const DecodedKey& key, int& owedCode) {
  if (key.kind == KeyKind::kExtended) {
    owedCode = key.code;
    return key.prefix;
  }
  return key.kind == KeyKind::kCode ? key.code : -1;
}

std::optional<DecodedKey> TakeKey(std::string& queued, bool final, std::string& bytes) {
  const DecodedKey key = DecodeKey(queued, final);
  if (key.kind == KeyKind::kWaiting) {
    return std::nullopt;
  }
  bytes.assign(queued, 0, key.length);
  queued.erase(0, key.length);
  return key;
}

int ReadKeyCode(int& owedCode, DecodedKey (*nextKey)(std::string& bytes), void (*reading)(bool)) {
  int code = owedCode;
  owedCode = -1;
  if (code >= 0) {
    return code;
  }
  reading(true);
  std::string bytes;
  while (code < 0) {
    code = KeyCodeFor(nextKey(bytes), owedCode);
  }
  reading(false);
  return code;
}
