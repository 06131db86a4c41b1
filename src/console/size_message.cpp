// The size rule and its message.
#include "console/size_message.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "console/console.h"

namespace {

// `sentence` broken at blanks into lines of at most `width` characters; false when a word had
// to be cut, being longer than the width.
bool AppendWrapped(std::vector<std::string>& lines, const std::string& sentence, int width) {
  const auto fits = static_cast<std::size_t>(width);
  bool whole = true;
  std::string line;
  std::size_t at = 0;
  while (at < sentence.size()) {
    const std::size_t end = std::min(sentence.find(' ', at), sentence.size());
    std::string word = sentence.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() <= fits) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(line);
    }
    for (; word.size() > fits; word.erase(0, fits)) {
      lines.push_back(word.substr(0, fits));
      whole = false;
    }
    line = word;
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return whole;
}

std::string Size(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

// The message's wordings, the fullest first: the first whose words all fit the width and whose
// lines fit the rows is shown, so both sizes stay in sight on the smallest terminal.
std::vector<std::vector<std::string>> Wordings(const std::string& needed, const std::string& now) {
  return {
      {"Tumblebet needs a terminal of at least " + needed + ".",
       "This one is " + now + ": make it larger to go on."},
      {"Tumblebet needs at least " + needed + ".", "This one is " + now + "."},
      {"Needs " + needed + ", has " + now + "."},
      {needed + ", not " + now},
      {needed, now},
  };
}

}  // namespace

bool TakesWindowSizeRequests(const std::string& type) {
  std::string lower = type;
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static const char* const kFamilies[] = {"xterm", "rxvt", "vte", "gnome", "konsole", "iterm2"};
  for (const std::string family : kFamilies) {
    if (lower.compare(0, family.size(), family) == 0 &&
        (lower.size() == family.size() || lower[family.size()] == '-')) {
      return true;
    }
  }
  return false;
}

ScreenSize SizeToAskFor(ScreenSize now) {
  return ScreenSize{std::max(now.columns, kLineWidth), std::max(now.rows, kScreenRows)};
}

bool ScreenLargeEnough(int columns, int rows) {
  return columns <= 0 || rows <= 0 || (columns >= kLineWidth && rows >= kScreenRows);
}

std::vector<MessageLine> SizeMessage(int columns, int rows) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& wording :
       Wordings(Size(kLineWidth, kScreenRows), Size(columns, rows))) {
    lines.clear();
    bool whole = true;
    for (const std::string& sentence : wording) {
      whole = AppendWrapped(lines, sentence, columns) && whole;
    }
    if (whole && lines.size() <= static_cast<std::size_t>(rows)) {
      break;
    }
  }
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(rows)));
  const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
  std::vector<MessageLine> message;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    message.push_back(MessageLine{(columns - length) / 2 + 1, top + static_cast<int>(i), lines[i]});
  }
  return message;
}
