// Reading the game's texts back from the screen: a text against a pattern of literal pieces,
// numbers, the player's name and the computer's remarks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

// In a pattern "{#}" stands for a decimal integer (a minus sign allowed), "{N}" for the
// player's name, "{T}" for a taunt and "{L}" for a lament, each with the name when the
// remark takes one. Everything else must match literally. Gives the integers in order when
// the whole text matches.
std::optional<std::vector<std::int64_t>> MatchText(std::string_view text, std::string_view pattern,
                                                   const std::string& name);

// Columns a UTF-8 text takes on the screen.
int TextWidth(std::string_view text);

// Characters (code points) of a UTF-8 text.
int CharacterCount(std::string_view text);

}  // namespace soak
