// A reading of UTF-8 written from the table of well-formed byte sequences, independent of
// the game's own decoder, so the fuzz targets can judge what that decoder lets through.
#pragma once

#include <cstddef>
#include <string_view>

struct Utf8Character {
  std::size_t length;  // 0 when the bytes at the front are no well-formed character
  char32_t codepoint;
};

// The character at the front of `bytes`.
Utf8Character FirstCharacter(std::string_view bytes);

// C0 controls, DEL and C1 controls.
bool IsControlCharacter(char32_t codepoint);

// Whether `bytes` is well-formed UTF-8 holding no control character at all.
bool IsCleanText(std::string_view bytes);
