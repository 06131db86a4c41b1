// The list of the cue files cuegen wrote, and its depfile in the make syntax build tools read.
#include "cue_list.h"

#include <fstream>

namespace {

// A path as a depfile holds it: blanks and '#' behind a backslash, '$' doubled.
std::string DepfilePath(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == ' ' || c == '#') {
      escaped += '\\';
    } else if (c == '$') {
      escaped += '$';
    }
    escaped += c;
  }
  return escaped;
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  return !file.fail();
}

}  // namespace

bool WriteCueList(const std::string& list, const std::vector<std::string>& files) {
  std::string depfile = DepfilePath(list) + ":";
  std::string lines;
  for (const std::string& file : files) {
    depfile += " \\\n  " + DepfilePath(file);
    lines += file + "\n";
  }
  // The list last: it must be newer than every file its depfile names.
  return WriteFile(list + ".d", depfile + "\n") && WriteFile(list, lines);
}
