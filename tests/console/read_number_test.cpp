// The leading-integer rule of ReadNumber, line by line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/read_number.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

// Runs ParseLeadingInteger over a table of typed lines and compares each result with the number
// expected, or with nullopt where the line gives none. Leading white space and one sign are passed
// over, then digits count up to the first other character. Each row of the table becomes a test of
// its own, so a new case needs only a new row.
struct NumberCase {
  const char* what;
  std::string line;
  std::optional<std::int32_t> number;
};

// No number and zero are different results: "0x1F" stops at the x and gives 0, while "- 5" gives
// nullopt because a digit must follow the sign directly. Range is judged by value, not length, so
// 200 zeros and a 7 still give 7.
const NumberCase kNumberCases[] = {
    {"TrailingLettersEndTheNumber", "12abc", 12},
    {"PlusSign", "+5", 5},
    {"MinusSign", "-3", -3},
    {"LeadingBlank", " 7", 7},
    {"LeadingTab", "\t7", 7},
    {"OtherLeadingWhiteSpace", "\v\f\r 7", 7},
    {"LeadingZeros", "007", 7},
    {"HexPrefixIsZero", "0x1F", 0},
    {"DecimalPointEndsTheNumber", "3.9", 3},
    {"BlankEndsTheNumber", "7 8", 7},
    {"CommaEndsTheNumber", "1,000", 1},
    {"EmptyLine", "", std::nullopt},
    {"OnlyBlanks", "    ", std::nullopt},
    {"Word", "abc", std::nullopt},
    {"LonePlus", "+", std::nullopt},
    {"LoneMinus", "-", std::nullopt},
    {"MinusThenBlank", "- 5", std::nullopt},
    {"TwoSigns", "+-5", std::nullopt},
    {"Largest", "2147483647", 2147483647},
    {"Smallest", "-2147483648", INT32_MIN},
    {"OnePastLargest", "2147483648", std::nullopt},
    {"OnePastSmallest", "-2147483649", std::nullopt},
    {"FarOutOfRange", "99999999999999999999999999", std::nullopt},
    {"ManyLeadingZeros", std::string(200, '0') + "7", 7},
    {"ZerosBeforeTheLargest", "0000000000002147483647", 2147483647},
    {"NegativeZero", "-0", 0},
    {"Target", "2500abc", 2500},
    {"BlanksBeforeSignedTarget", "   +3000", 3000},
};

class ParseLeadingIntegerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseLeadingIntegerTest, GivesTheLeadingInteger) {
  EXPECT_EQ(ParseLeadingInteger(GetParam().line), GetParam().number)
      << "line: \"" << GetParam().line << "\"";
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseLeadingIntegerTest, ::testing::ValuesIn(kNumberCases),
                         table::CaseName<NumberCase>);

}  // namespace
