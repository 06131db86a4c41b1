// The special-event draw: which draws are made, which flag they set, which cues play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/special_events.h"
#include "support/case_names.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace {

using table::operator<<;

using journal::Strings;

// The draws are listed in the order they must be made, and the list's length matters as much as
// its values: a row that stops after the draw modulo 10 or 15 states that no later draw takes
// place.
struct EventCase {
  const char* what;
  int total;
  std::int32_t betNumber;
  std::int32_t rollingPoints;
  std::vector<scripted::ExpectedDraw> draws;
  char event;  // 'h'ot, 't'hunder, 'b'onus, 'o' turnover, '-' none
  Strings cues;
};

// The draws that matter are 7 modulo 10 for hot, 9 modulo 15 for thunder, 13 modulo 15 for bonus
// and 0 modulo 20 for turnover. A hot roll ends the drawing, but a 7 that cannot count, as on a
// bet on odd, lets the draw modulo 15 follow. The rows at 600 and 601 points mark the edge above
// which the turnover draw is made.
const EventCase kEvents[] = {
    {"hot roll on an exact bet", 7, 7, 500, {{10, 7}}, 'h', {"mali.wav", "horo.wav"}},
    {"hot roll on a bet on 12", 11, 12, 500, {{10, 7}}, 'h', {"mali.wav", "horo.wav"}},
    {"hot draw on odd: no hot roll, the next draws follow",
     7,
     13,
     500,
     {{10, 7}, {15, 0}},
     '-',
     {}},
    {"hot draw on even with a thunder draw",
     8,
     14,
     500,
     {{10, 7}, {15, 9}},
     't',
     {"thun.wav", "thro.wav"}},
    {"hot draw on total 12: no hot roll", 12, 12, 500, {{10, 7}, {15, 0}}, '-', {}},
    {"hot draw on total 2: no hot roll, a bonus roll",
     2,
     2,
     500,
     {{10, 7}, {15, 13}},
     'b',
     {"harp.wav", "boro.wav"}},
    {"thunder roll on total 3", 3, 7, 500, {{10, 0}, {15, 9}}, 't', {"thun.wav", "thro.wav"}},
    {"thunder roll on a bet on odd",
     11,
     13,
     500,
     {{10, 0}, {15, 9}},
     't',
     {"thun.wav", "thro.wav"}},
    {"thunder draw on total 12: nothing, and no turnover draw",
     12,
     7,
     900,
     {{10, 0}, {15, 9}},
     '-',
     {}},
    {"thunder draw on total 2: nothing", 2, 7, 500, {{10, 3}, {15, 9}}, '-', {}},
    {"bonus roll on total 12", 12, 14, 500, {{10, 0}, {15, 13}}, 'b', {"harp.wav", "boro.wav"}},
    {"bonus roll on a bet on odd", 5, 13, 900, {{10, 9}, {15, 13}}, 'b', {"harp.wav", "boro.wav"}},
    {"nothing at 600 points: no turnover draw", 7, 7, 600, {{10, 0}, {15, 0}}, '-', {}},
    {"turnover roll at 601 points",
     7,
     7,
     601,
     {{10, 0}, {15, 0}, {20, 0}},
     'o',
     {"gasp.wav", "turo.wav"}},
    {"turnover roll on a bet on even, total 11",
     11,
     14,
     2000,
     {{10, 6}, {15, 14}, {20, 0}},
     'o',
     {"gasp.wav", "turo.wav"}},
    {"turnover draw other than 0: nothing", 7, 7, 900, {{10, 0}, {15, 12}, {20, 19}}, '-', {}},
    {"turnover roll on total 3 after a hot draw on odd",
     3,
     13,
     700,
     {{10, 7}, {15, 1}, {20, 0}},
     'o',
     {"gasp.wav", "turo.wav"}},
    {"no turnover draw on total 2", 2, 7, 900, {{10, 0}, {15, 0}}, '-', {}},
};

using SpecialEventsTest = ScenarioTest;

using SpecialEventDrawTest = ScenarioTable<EventCase>;

TEST_P(SpecialEventDrawTest, DrawsInOrderAndSetAtMostOneFlag) {
  const EventCase& c = GetParam();
  // All draws are queued before the call, each with its modulus, so the order in which the
  // function asks is checked along with the number of draws.
  for (const scripted::ExpectedDraw& draw : c.draws) {
    scripted::ExpectDraw(draw.modulus, draw.value);
  }
  RollOutcome roll;
  roll.total = c.total;
  Play([&] { DrawSpecialEvents(roll, c.betNumber, c.rollingPoints); });
  // Each flag is compared with the row's letter, so the three that are not due must be false. With
  // '-' all four must be.
  EXPECT_EQ(roll.hotRoll, c.event == 'h') << c.what;
  EXPECT_EQ(roll.thunderRoll, c.event == 't') << c.what;
  EXPECT_EQ(roll.bonusRoll, c.event == 'b') << c.what;
  EXPECT_EQ(roll.turnoverRoll, c.event == 'o') << c.what;
  // The whole cue list is compared, so the order of an event's two sounds counts, and a roll
  // without an event must be silent.
  EXPECT_EQ(scripted::Cues(), c.cues) << c.what;
  EXPECT_TRUE(scripted::Pauses().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Events, SpecialEventDrawTest, ::testing::ValuesIn(kEvents),
                         table::CaseName<EventCase>);

// The same RollOutcome can be passed in again for a later roll. Draws of 0 and 0 bring no event,
// and 500 points allow no turnover draw, so a flag still set afterwards could only come from the
// values set here. SettleRoll reads the hot flag, so a stale one would add twice the stake again.
TEST_F(SpecialEventsTest, FlagsOfAnEarlierRollAreCleared) {
  RollOutcome roll;
  roll.total = 7;
  roll.hotRoll = true;
  roll.turnoverRoll = true;
  scripted::ExpectDraws({{10, 0}, {15, 0}});
  Play([&] { DrawSpecialEvents(roll, 7, 500); });
  EXPECT_FALSE(roll.hotRoll || roll.thunderRoll || roll.bonusRoll || roll.turnoverRoll);
}

}  // namespace
