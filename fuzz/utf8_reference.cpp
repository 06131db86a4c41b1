// Well-formed UTF-8 by the table of allowed lead and second bytes; every later byte of a
// character is 80..BF.
#include "utf8_reference.h"

namespace {

struct SequenceRow {
  unsigned char leadFirst;
  unsigned char leadLast;
  unsigned char secondFirst;
  unsigned char secondLast;
  std::size_t length;
};

// Each range of lead bytes, the range its second byte must lie in, and the length. The
// narrowed second-byte ranges shut out overlong forms, surrogates and values past U+10FFFF.
constexpr SequenceRow kSequences[] = {
    {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// The payload bits a lead byte of a sequence of `length` bytes carries.
constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};

}  // namespace

Utf8Character FirstCharacter(std::string_view bytes) {
  if (bytes.empty()) {
    return {0, 0};
  }
  const auto lead = static_cast<unsigned char>(bytes[0]);
  for (const SequenceRow& row : kSequences) {
    if (lead < row.leadFirst || lead > row.leadLast) {
      continue;
    }
    if (bytes.size() < row.length) {
      return {0, 0};
    }
    char32_t codepoint = lead & kLeadBits[row.length];
    for (std::size_t i = 1; i < row.length; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const unsigned char first = i == 1 ? row.secondFirst : 0x80;
      const unsigned char last = i == 1 ? row.secondLast : 0xBF;
      if (byte < first || byte > last) {
        return {0, 0};
      }
      codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    return {row.length, codepoint};
  }
  return {0, 0};
}

bool IsControlCharacter(char32_t codepoint) {
  return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
}

bool IsCleanText(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Character character = FirstCharacter(bytes);
    if (character.length == 0 || IsControlCharacter(character.codepoint)) {
      return false;
    }
    bytes.remove_prefix(character.length);
  }
  return true;
}
