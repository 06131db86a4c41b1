// The player's name as kept from the line typed at the name prompt.
#include "screens/player_name.h"

#include "console/text_width.h"

std::string PlayerNameFrom(const std::string& line) {
  std::string name;
  Utf8Decoder decoder;
  int kept = 0;
  for (const char byte : line) {
    if (kept == kNameLength) {
      break;
    }
    if (FeedUtf8(decoder, static_cast<unsigned char>(byte)) &&
        CharacterWidth(decoder.codepoint) >= 0) {
      name.append(decoder.bytes, static_cast<std::size_t>(decoder.length));
      ++kept;
    }
  }
  return name;
}
