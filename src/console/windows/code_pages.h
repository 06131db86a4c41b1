// Text conversions between the game's UTF-8 and the console's own encodings.
#pragma once

#include <string>
#include <string_view>

// UTF-16 text from bytes in the given Windows code page (UTF-8 is 65001). Bytes that are
// not valid in it become replacement characters.
std::wstring WideFromCodePage(std::string_view bytes, unsigned codePage);

// UTF-8 bytes from UTF-16 text.
std::string Utf8FromWide(std::wstring_view text);
