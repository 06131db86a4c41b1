// The player's name as kept from the line typed at the name prompt.
#include "screens/player_name.h"

#include "console/text_width.h"

std::string PlayerNameFrom(const std::string& line) {
  std::string name;
  Utf8Decoder decoder;
  int kept = 0;
  int columns = 0;
  for (const char byte : line) {
    if (kept == kNameLength) {
      break;
    }
    if (!FeedUtf8(decoder, static_cast<unsigned char>(byte))) {
      continue;
    }
    const int width = CharacterWidth(decoder.codepoint);
    if (width < 0) {
      continue;
    }
    if (columns + width > kNameColumns) {
      break;
    }
    name.append(decoder.bytes, static_cast<std::size_t>(decoder.length));
    ++kept;
    columns += width;
  }
  return name;
}
