// The transcript of the game's screen that a file or a pipe gets on Windows: the rows written
// in turn as lines, without the blanks that end them or rows of blanks alone.
#include "console/windows/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"

namespace {

using table::operator<<;

// One step of the game's output: text at the cursor, or the cursor leaving its row.
struct Step {
  bool leavesRow;
  std::string shown;
};

Step Text(std::string shown) {
  return Step{false, std::move(shown)};
}

const Step kLeaveRow{true, ""};

struct TranscriptCase {
  const char* what;
  std::vector<Step> steps;
  std::string transcript;
};

const std::string k80Blanks(80, ' ');

const TranscriptCase kTranscriptCases[] = {
    {"texts on different rows become lines",
     {Text("Tumblebet"), kLeaveRow, Text("Version 1.0 for Windows")},
     "Tumblebet\r\nVersion 1.0 for Windows"},
    {"a row erased and written again shows its text alone",
     {kLeaveRow, Text(k80Blanks + "\r\n"), kLeaveRow, Text("Enter a bet from 10 to 100 ")},
     "Enter a bet from 10 to 100"},
    {"a prompt's blanks stand before the answer on its line",
     {Text("What is your first name?  "), Text("Zo\xC3\xAB\r\n")},
     "What is your first name?  Zo\xC3\xAB\r\n"},
    {"a prompt's blanks are dropped when the next text is on another row",
     {Text("Do you want instructions?  Y or N  "), kLeaveRow, Text("Instructions")},
     "Do you want instructions?  Y or N\r\nInstructions"},
    {"blanks within a text and leading it are kept",
     {Text("  I bet 50 on  odd")},
     "  I bet 50 on  odd"},
    {"line ends in a text and moves away end one line only",
     {Text("first\r\n"), kLeaveRow, kLeaveRow, Text("\r\nsecond")},
     "first\r\nsecond"},
    {"a text that wraps at column 80 goes on on the next line",
     {Text(std::string(80, 'x') + "\r\ny")},
     std::string(80, 'x') + "\r\ny"},
};

class TranscriptTest : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(TranscriptTest, ReadsAsLines) {
  Transcript transcript;
  std::string out;
  for (const Step& step : GetParam().steps) {
    if (step.leavesRow) {
      TranscribeLineEnd(transcript, out);
    } else {
      TranscribeText(transcript, step.shown, out);
    }
  }
  EXPECT_EQ(out, GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(Steps, TranscriptTest, ::testing::ValuesIn(kTranscriptCases),
                         table::CaseName<TranscriptCase>);

}  // namespace
