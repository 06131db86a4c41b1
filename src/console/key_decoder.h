// Turns the bytes a terminal sends for keystrokes into the key codes of the console the game
// was designed for: a character's code, or two codes (0 or 224, then the key's code) for a
// key without a character. Pure, so every terminal's variant is a row in a table test.
#pragma once

#include <cstddef>
#include <string_view>

// How long a terminal may take between the bytes of one key's sequence. A lone Escape is
// told from the start of a sequence only when this much time has passed after it.
constexpr int kEscapeDelayMs = 50;

enum class KeyKind {
  kWaiting,    // the bytes may still become a key: read more, or decode again once timed out
  kCode,       // one code (an ASCII character or a control key such as Enter, Escape, Ctrl+C)
  kExtended,   // two codes: `prefix` (0 or 224), then `code`
  kCharacter,  // one whole non-ASCII character, the first `length` bytes; gives no key code
  kDropped,    // the first `length` bytes make no key: an unknown sequence, malformed UTF-8
};

struct DecodedKey {
  KeyKind kind;
  std::size_t length;  // bytes taken from the front of the queue (0 while waiting)
  int prefix;          // kExtended only
  int code;            // kCode and kExtended
};

// Decodes the first key of `bytes`. `timedOut` says that kEscapeDelayMs have passed since
// the last byte arrived (or that no more bytes will come): a sequence still incomplete then
// is decided at once, so a non-empty queue never gives kWaiting when timed out.
DecodedKey DecodeKey(std::string_view bytes, bool timedOut);

// The code ReadKey gives for a decoded key: its code, or for a key without a character its
// prefix, with the key's own code put in `owedCode` for the next call. -1 for a key that
// gives no code (a non-ASCII character, bytes that make no key); ReadKey then reads on.
int KeyCodeFor(const DecodedKey& key, int& owedCode);
