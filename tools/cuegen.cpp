// cuegen: writes the game's twenty cue files, synthesized from nothing but their recipes.
// Run at build time as `cuegen <folder> [<list>]`; the folder must exist. With a list, it
// also writes the list of the files it wrote and a depfile for the build (see cue_list.h).
#include <iostream>
#include <string>
#include <vector>

#include "cue_list.h"
#include "cue_recipes.h"
#include "sound/cues.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: cuegen <output folder> [<list of the files written>]\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::string> written;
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
    written.push_back(path);
  }
  if (argc == 3 && !WriteCueList(argv[2], written)) {
    std::cerr << "cuegen: cannot write " << argv[2] << " or its depfile\n";
    return 1;
  }
  return 0;
}
