// cuegen: writes the game's twenty cue files, synthesized from nothing but their recipes.
// Run at build time as `cuegen <folder>`; the folder must exist.
#include <iostream>
#include <string>

#include "cue_recipes.h"
#include "sound/cues.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cuegen <output folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  for (const char* file : kAllCues) {
    const CueRecipe* recipe = FindRecipe(file);
    if (recipe == nullptr) {
      std::cerr << "cuegen: no recipe for " << file << "\n";
      return 1;
    }
    const std::string path = folder + "/" + file;
    if (!WriteWav(path, synth::Finish(recipe->make(), recipe->peak), synth::kRate)) {
      std::cerr << "cuegen: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
