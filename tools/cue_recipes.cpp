// The table that ties every cue file to its recipe.
#include "cue_recipes.h"

#include <cstring>

#include "sound/cues.h"

namespace {

// Rows hold function pointers, so no wave is made until a caller runs `make`. Row order matters
// only if a file name appears twice: the first row wins.
constexpr CueRecipe kRecipes[] = {
    {kIntroCue, MakeIntroTune, 0.70},           {kExitCue, MakeExitJingle, 0.70},
    {kQuitCue, MakeQuitPowerDown, 0.55},        {kShakeDiceCue, MakeDiceShake, 0.70},
    {kRollDiceCue, MakeDiceRoll, 0.85},         {kHotCallCue, MakeHotWhoosh, 0.65},
    {kHotRollCue, MakeHotRollArpeggio, 0.70},   {kThunderCue, MakeThunderClap, 0.80},
    {kThunderRollCue, MakeThunderRoll, 0.60},   {kHarpCue, MakeHarpGlissando, 0.70},
    {kBonusRollCue, MakeBonusCoin, 0.50},       {kGaspCue, MakeGasp, 0.65},
    {kTurnoverRollCue, MakeTurnoverSwap, 0.65}, {kWonBetCue, MakeWonBetChime, 0.65},
    {kLostBetCue, MakeLostBetChime, 0.65},      {kBoxcarsCue, MakeBoxcarsStab, 0.70},
    {kSnakeEyesCue, MakeSnakeEyesHiss, 0.65},   {kRepeatCue, MakeRepeatBlip, 0.60},
    {kPlayerWinsCue, MakeFanfare, 0.70},        {kPlayerLosesCue, MakeSadTrombone, 0.60},
};

}  // namespace

// Scans the table from the top. `file` must not be null, as strcmp reads it; the result points
// into the static table, so it stays valid and is not the caller's to free.
const CueRecipe* FindRecipe(const char* file) {
  // Bound by reference, so the address returned below is the table's row and not a loop copy that
  // dies on return.
  for (const CueRecipe& recipe : kRecipes) {
    if (std::strcmp(recipe.file, file) == 0) {
      return &recipe;
    }
  }
  return nullptr;
}
