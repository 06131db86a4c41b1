// The computer's remarks on lost bets: taunts for the player's, laments for its own.
#pragma once

#include <string>

// The opening of a line; when `nameFollows`, the player's name comes right after the text.
struct Remark {
  const char* text;
  bool nameFollows;
};

inline constexpr Remark kTaunts[] = {
    {"So sorry ", true},
    {"Too bad", false},
    {"What a shame ", true},
    {"How unfortunate", false},
    {"No luck ", true},
    {"Maybe next time", false},
    {"Nuts ", true},
    {"Keep trying", false},
    {"You may need a loan soon ", true},
    {"I got you now", false},
    {"I sense impending victory ", true},
    {"I have you now", false},
    {"Such bad luck ", true},
    {"Not good", false},
    {"No giving up ", true},
    {"Hold it together ", true},
};

inline constexpr Remark kLaments[] = {
    {"Darn it ", true},
    {"No way", false},
    {"This cannot be true ", true},
    {"What a nightmare", false},
    {"I cannot believe it ", true},
    {"Not again", false},
    {"Shucks ", true},
    {"I am fading fast", false},
    {"Oh this game is fixed ", true},
    {"What a scam", false},
    {"You gotta be kidding me ", true},
    {"How could I lose that one", false},
    {"You rigged this game ", true},
    {"I wanna check those dice", false},
    {"I know you loaded those dice ", true},
    {"Man, I am getting clobbered", false},
    {"I demand an investigation ", true},
    {"I am being taken for a sucker", false},
    {"I am calling my lawyer ", true},
    {"No way this is legitimate", false},
};

// Writes a taunt picked by one draw at the cursor, without a line end.
void ShowTaunt(const std::string& playerName);

// Writes a lament picked by one draw at the cursor, without a line end.
void ShowLament(const std::string& playerName);
