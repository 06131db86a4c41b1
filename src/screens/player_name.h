// The player's name as kept from the line typed at the name prompt.
#pragma once

#include <string>

// Characters of the typed line that the name keeps, and the columns they may take on the
// screen: a name never takes more room than the texts around it leave it.
constexpr int kNameLength = 14;
constexpr int kNameColumns = 14;

// The first characters of `line`, at most kNameLength of them and at most kNameColumns
// columns wide (a wide character takes two, a combining mark none), counted as characters,
// not bytes, so a multi-byte character is kept whole or not at all. Bytes that are not
// well-formed UTF-8, control characters and invisible format controls (bidirectional ones
// among them) are dropped: they would never show on the screen, or reorder what does.
std::string PlayerNameFrom(const std::string& line);
