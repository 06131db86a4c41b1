// Telling the build which cue files cuegen wrote, so that it needs no list of its own.
#pragma once

#include <string>
#include <vector>

// Writes `list`, the path of every file in `files`, one a line, after `list`.d, a depfile
// that makes each of them a dependency of `list`: a cue file that goes missing leaves the
// list out of date, so the build runs cuegen again. False when either cannot be written.
bool WriteCueList(const std::string& list, const std::vector<std::string>& files);
