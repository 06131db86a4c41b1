// The recipe of each of the twenty cues: how its wave is made and how loud it peaks.
#pragma once

#include "synth.h"

struct CueRecipe {
  const char* file;  // one of the cue file names of sound/cues.h
  synth::Wave (*make)();
  double peak;  // of full scale, after the final shaping
};

// The recipe for a cue file name, or nullptr.
const CueRecipe* FindRecipe(const char* file);

// Tunes and chimes (cue_tunes.cpp).
synth::Wave MakeIntroTune();
synth::Wave MakeExitJingle();
synth::Wave MakeHotRollArpeggio();
synth::Wave MakeHarpGlissando();
synth::Wave MakeBonusCoin();
synth::Wave MakeWonBetChime();
synth::Wave MakeLostBetChime();
synth::Wave MakeBoxcarsStab();
synth::Wave MakeRepeatBlip();
synth::Wave MakeFanfare();
synth::Wave MakeSadTrombone();

// Noises and effects (cue_effects.cpp).
synth::Wave MakeQuitPowerDown();
synth::Wave MakeDiceShake();
synth::Wave MakeDiceRoll();
synth::Wave MakeHotWhoosh();
synth::Wave MakeThunderClap();
synth::Wave MakeThunderRoll();
synth::Wave MakeGasp();
synth::Wave MakeTurnoverSwap();
synth::Wave MakeSnakeEyesHiss();
