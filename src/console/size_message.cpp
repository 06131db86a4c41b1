// The size rule and its message.
#include "console/size_message.h"

#include <algorithm>

#include "console/console.h"

namespace {

// `sentence` broken at blanks into lines of at most `width` characters.
void AppendWrapped(std::vector<std::string>& lines, const std::string& sentence, int width) {
  // Fills each line greedily. The width must be at least 1, since the cutting loop below shortens
  // the word by that much each pass.
  const auto fits = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < sentence.size()) {
    // Without a further blank, find gives npos and the minimum takes the rest of the sentence.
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
    // At width 4, "Tumblebet" gives "Tumb" and "lebe", and the remaining "t" starts the next line.
    for (; word.size() > fits; word.erase(0, fits)) {
      lines.push_back(word.substr(0, fits));
    }
    line = word;
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
}

std::string Size(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace

bool ScreenLargeEnough(int columns, int rows) {
  return columns <= 0 || rows <= 0 || (columns >= kLineWidth && rows >= kScreenRows);
}

std::vector<MessageLine> SizeMessage(int columns, int rows) {
  std::vector<std::string> lines;
  AppendWrapped(lines,
                "Tumblebet needs a terminal of at least " + Size(kLineWidth, kScreenRows) + ".",
                columns);
  AppendWrapped(lines, "This one is " + Size(columns, rows) + ": make it larger to go on.",
                columns);
  // On a screen with too few rows the last lines are dropped.
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(rows)));
  // At 40x10 the sentences wrap into four lines, so the top is (10 - 4) / 2 + 1 = 4. The first
  // line, 38 characters long, starts at column (40 - 38) / 2 + 1 = 2.
  const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
  std::vector<MessageLine> message;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    message.push_back(MessageLine{(columns - length) / 2 + 1, top + static_cast<int>(i), lines[i]});
  }
  return message;
}
