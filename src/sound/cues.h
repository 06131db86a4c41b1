// The twenty sound cues: WAV files in the cue folder, each named here once.
#pragma once

// The folder of the cue files, relative to the working directory.
inline constexpr char kCueFolder[] = "data";

inline constexpr char kIntroCue[] = "intr.wav";         // the title screen, after the name
inline constexpr char kExitCue[] = "exit.wav";          // Escape at the farewell or the summary
inline constexpr char kQuitCue[] = "quit.wav";          // the player quits a game
inline constexpr char kShakeDiceCue[] = "shdi.wav";     // every roll, first
inline constexpr char kRollDiceCue[] = "rodi.wav";      // every roll, second; every extra die
inline constexpr char kHotCallCue[] = "mali.wav";       // a hot roll, first
inline constexpr char kHotRollCue[] = "horo.wav";       // a hot roll, second
inline constexpr char kThunderCue[] = "thun.wav";       // a thunder roll, first
inline constexpr char kThunderRollCue[] = "thro.wav";   // a thunder roll, second
inline constexpr char kHarpCue[] = "harp.wav";          // a bonus roll, first
inline constexpr char kBonusRollCue[] = "boro.wav";     // a bonus roll, second
inline constexpr char kGaspCue[] = "gasp.wav";          // a turnover roll, first
inline constexpr char kTurnoverRollCue[] = "turo.wav";  // a turnover roll, second
inline constexpr char kWonBetCue[] = "wibe.wav";        // the roll wins the bet
inline constexpr char kLostBetCue[] = "lobe.wav";       // the roll loses the bet
inline constexpr char kBoxcarsCue[] = "wi12.wav";       // total 12
inline constexpr char kSnakeEyesCue[] = "los2.wav";     // total 2
inline constexpr char kRepeatCue[] = "repe.wav";        // three in a row
inline constexpr char kPlayerWinsCue[] = "plwi.wav";    // a game ends with the player ahead
inline constexpr char kPlayerLosesCue[] = "pllo.wav";   // a game ends with the computer ahead

// Every cue file, for the tools that make and check them.
inline constexpr const char* kAllCues[] = {
    kIntroCue,     kExitCue,      kQuitCue,         kShakeDiceCue,   kRollDiceCue,
    kHotCallCue,   kHotRollCue,   kThunderCue,      kThunderRollCue, kHarpCue,
    kBonusRollCue, kGaspCue,      kTurnoverRollCue, kWonBetCue,      kLostBetCue,
    kBoxcarsCue,   kSnakeEyesCue, kRepeatCue,       kPlayerWinsCue,  kPlayerLosesCue,
};
