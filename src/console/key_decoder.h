// Turns the bytes a terminal sends for keystrokes into the key codes of the console the game
// was designed for: a character's code, or two codes (0 or 224, then the key's code) for a
// key without a character. Pure, so every terminal's variant is a row in a table test.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How long a terminal may take between the bytes of one key's sequence, unless the player
// sets another wait (escape_delay.h). A lone Escape is told from the start of a sequence only
// when this much time has passed after it.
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

// Decodes the first key of `bytes`. `timedOut` says that the Escape wait has passed since
// the last byte arrived (or that no more bytes will come): a sequence still incomplete then
// is decided at once, so a non-empty queue never gives kWaiting when timed out.
DecodedKey DecodeKey(std::string_view bytes, bool timedOut);

// The code ReadKey gives for a decoded key: its code, or for a key without a character its
// prefix, with the key's own code put in `owedCode` for the next call. -1 for a key that
// gives no code (a non-ASCII character, bytes that make no key); ReadKey then reads on.
int KeyCodeFor(const DecodedKey& key, int& owedCode);

// The key at the front of `queued`, taken off it into `bytes`; nothing while the front may be
// the start of a longer sequence, unless `final` (no more bytes will come in time), when it is
// decided as it stands.
std::optional<DecodedKey> TakeKey(std::string& queued, bool final, std::string& bytes);

// ReadKey's code: the one owed by the last key without a character, or else the code of the
// first key from `nextKey` that gives one (see KeyCodeFor). When keys must be read,
// `reading(true)` goes before and `reading(false)` after.
int ReadKeyCode(int& owedCode, DecodedKey (*nextKey)(std::string& bytes), void (*reading)(bool));
