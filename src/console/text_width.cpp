// UTF-8 decoding and character widths.
#include "console/text_width.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Invisible format controls: the soft hyphen, the bidirectional marks, embeddings, overrides
// and isolates, which reorder what a terminal shows around them, the zero-width spaces and
// joiners, word joiner and invisible operators, the byte order mark, the interlinear
// annotation marks and the tags.
constexpr Range kFormatControls[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Zero-width characters: combining marks of the common scripts and variation selectors. Not
// exhaustive; what matters is that the common accents do not move the cursor.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Characters that take two columns.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t codepoint) {
  const Range* found =
      std::lower_bound(std::begin(ranges), std::end(ranges), codepoint,
                       [](const Range& range, char32_t value) { return range.last < value; });
  return found != std::end(ranges) && found->first <= codepoint;
}

void Restart(Utf8Decoder& decoder) {
  decoder.length = 0;
  decoder.remaining = 0;
}

}  // namespace

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    return 4;
  }
  return 0;
}

bool FeedUtf8(Utf8Decoder& decoder, unsigned char byte) {
  if (decoder.remaining > 0) {
    if ((byte & 0xC0) == 0x80) {
      decoder.bytes[decoder.length++] = static_cast<char>(byte);
      decoder.codepoint = (decoder.codepoint << 6) | (byte & 0x3F);
      if (--decoder.remaining > 0) {
        return false;
      }
      const char32_t c = decoder.codepoint;
      const int length = decoder.length;
      const bool overlong =
          (length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
      const bool invalid = overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
      if (invalid) {
        Restart(decoder);
        return false;
      }
      return true;
    }
    // A sequence cut short: drop it and let this byte start afresh.
    Restart(decoder);
  }
  decoder.length = 0;
  const int length = Utf8Length(byte);
  if (length == 0) {
    return false;  // a stray continuation byte or a byte that never starts a character
  }
  // The lead byte's own bits of the code point: 7, 5, 4 or 3.
  constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  decoder.codepoint = byte & kLeadBits[length - 1];
  decoder.bytes[0] = static_cast<char>(byte);
  decoder.length = 1;
  decoder.remaining = length - 1;
  return length == 1;
}

int CharacterWidth(char32_t codepoint) {
  // Nearly everything the game writes is printable ASCII: answer it before any table.
  if (codepoint >= 0x20 && codepoint < 0x7F) {
    return 1;
  }
  if (codepoint < 0x20 || codepoint == 0x7F || (codepoint >= 0x80 && codepoint < 0xA0) ||
      InRanges(kFormatControls, codepoint)) {
    return -1;
  }
  if (InRanges(kZeroWidth, codepoint)) {
    return 0;
  }
  if (InRanges(kWide, codepoint)) {
    return 2;
  }
  return 1;
}
