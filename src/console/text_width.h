// UTF-8 decoding and the width of characters on the screen, shared by the output, the
// line editor and the screen copy.
#pragma once

#include <cstdint>

// Decodes UTF-8 one byte at a time. Malformed input (stray continuation bytes, overlong
// forms, surrogates, values past U+10FFFF, a sequence cut short) is dropped silently.
struct Utf8Decoder {
  char32_t codepoint = 0;
  char bytes[4] = {};
  int length = 0;     // bytes of the character collected so far
  int remaining = 0;  // continuation bytes still expected
};

// The bytes of the UTF-8 character that `lead` starts: 1 to 4, or 0 for a byte that starts
// none (a continuation byte, or one never used in UTF-8).
int Utf8Length(unsigned char lead);

// Feeds one byte; true when it completes a character, whose code point and bytes are then
// in the decoder.
bool FeedUtf8(Utf8Decoder& decoder, unsigned char byte);

// Columns a character takes: 0 for combining and other zero-width characters, 2 for wide
// East Asian characters and emoji, 1 otherwise, and -1 for control characters (C0, DEL, C1)
// and the invisible format controls (bidirectional controls, zero-width spaces and joiners,
// the byte order mark and their kin), which are never shown.
int CharacterWidth(char32_t codepoint);
