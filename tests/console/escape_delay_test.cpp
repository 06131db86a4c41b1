// The lone-Escape wait that ESCDELAY's value gives, value by value.
#include <gtest/gtest.h>

#include <string>

#include "console/escape_delay.h"

namespace {

struct DelayCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  const char* value;  // nullptr: the variable is unset
  int milliseconds;
};

// A value of digits alone is held to 10 through 1000, so "9" gives 10 and "1001" gives 1000.
// Anything else gives 50, even "200ms", whose leading number is not used. The two long values show
// that length alone decides nothing: one is too large for 64 bits, the other is just 250.
const DelayCase kDelayCases[] = {
    {"UnsetKeepsTheDefault", nullptr, 50},
    {"EmptyKeepsTheDefault", "", 50},
    {"AValueInRange", "300", 300},
    {"TheLowerBound", "10", 10},
    {"TheUpperBound", "1000", 1000},
    {"ZeroIsHeldToTheLowerBound", "0", 10},
    {"BelowTheLowerBound", "9", 10},
    {"AboveTheUpperBound", "1001", 1000},
    {"FarAboveWithManyDigits", "99999999999999999999999", 1000},
    {"LeadingZeros", "0025", 25},
    {"ManyLeadingZeros", "000000000000000000000250", 250},
    {"SignIsIgnored", "-5", 50},
    {"PlusSignIsIgnored", "+200", 50},
    {"BlanksAreIgnored", " 200", 50},
    {"TrailingBlankIsIgnored", "200 ", 50},
    {"UnitIsIgnored", "200ms", 50},
    {"WordIsIgnored", "fast", 50},
    {"DecimalPointIsIgnored", "2.5", 50},
};

class EscapeDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EscapeDelayTest, GivesTheWait) {
  const DelayCase& c = GetParam();
  // A std::string must not be built from a null pointer, hence the check; the quotes tell an empty
  // value from an unset one.
  EXPECT_EQ(EscapeDelayFrom(c.value), c.milliseconds)
      << "ESCDELAY=" << (c.value != nullptr ? std::string("\"") + c.value + "\"" : "(unset)");
}

INSTANTIATE_TEST_SUITE_P(Values, EscapeDelayTest, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
