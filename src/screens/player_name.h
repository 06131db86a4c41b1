// The player's name as kept from the line typed at the name prompt.
#pragma once

#include <string>

// Characters of the typed line that the name keeps.
constexpr int kNameLength = 14;

// The first kNameLength characters of `line`, counted as characters, not bytes, so a
// multi-byte character is kept whole or not at all. Bytes that are not well-formed UTF-8 and
// control characters are dropped: they would never show on the screen.
std::string PlayerNameFrom(const std::string& line);
