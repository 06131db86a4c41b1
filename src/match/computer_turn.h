// The computer's turn: up to three rolls, each with a wager of its own choice that the player
// rolls for it.
#pragma once

#include "match/match_state.h"
#include "match/turn_state.h"

// Plays the computer's turn; returns when its continuation rule ends it. Does not return
// when the player quits at the roll request.
void PlayComputerTurn(MatchState& match, Wager& wager);

// After a roll: whether the computer rolls again. It stops after three rolls, with no points
// left, and once it holds the target unless the player holds more.
bool ComputerRollsAgain(const MatchState& match, const TurnState& turn);
