// The player's turn: up to three rolls, each with its bet typed by the player.
#pragma once

#include "match/match_state.h"

// Plays the player's turn; returns after the third roll or once the player has no points.
// Does not return when the player quits.
void PlayPlayerTurn(MatchState& match, Wager& wager);
