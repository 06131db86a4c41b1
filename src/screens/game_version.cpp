// The game's version, set by the build from the project's version.
#include "screens/game_version.h"

const char kGameVersion[] = TUMBLEBET_VERSION;
const char kProjectVersion[] = TUMBLEBET_PROJECT_VERSION;
