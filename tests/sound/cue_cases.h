// The cue files of the PlayCue tests: sound ones, ones damaged in the ways files get damaged,
// and ones that are no cue at all; with what each must do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sound/temp_cue_folder.h"

struct CueCase {
  const char* name;
  enum class Kind { kFile, kMissing, kFolder } kind;
  std::string bytes;  // the file's content, for kFile
  // What the call must do: play `playedBytes` (the samples present, in the file's own
  // format, at `rate`) and hold the game for their length, or, when they are empty, return
  // at once.
  std::string playedBytes;
  int rate;
  int bytesPerFrame;
  char silence;  // the byte of silence in that format

  double Seconds() const { return static_cast<double>(playedBytes.size()) / bytesPerFrame / rate; }
};

std::vector<CueCase> CueCases();

// Runs `check` on each case in turn (of `cases`, or all of them), in a fresh cue folder made
// the working directory, with the case's cue installed there as data/<file>, a name of its own.
using CueCaseCheck =
    std::function<void(const CueCase&, const TempCueFolder&, const std::string& file)>;
void ForEachCueCase(const std::vector<CueCase>& cases, const CueCaseCheck& check);
void ForEachCueCase(const CueCaseCheck& check);
