// How the rows of a parameterised table are named, the same way across the suite: every row
// carries a `what`, the text that says what it guards, which gives the test its name and is
// what a failure prints for the row.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>

namespace table {

// A row's `what` made a test name: letters and digits stay, apostrophes go, and every other
// run of characters becomes one underscore ("won bet, hot roll" gives won_bet_hot_roll).
inline std::string TestName(const std::string& what) {
  std::string name;
  bool gap = false;
  for (const char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty()) {
        name += '_';
      }
      name += c;
      gap = false;
    } else if (c != '\'') {
      gap = true;
    }
  }
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return TestName(info.param.what);
}

// A row as failure messages print it: by its `what`. A test file brings it in with
// `using table::operator<<;` in the namespace of its rows, where the test framework's printer
// looks for it.
template <class Case, class = decltype(std::declval<const Case&>().what)>
std::ostream& operator<<(std::ostream& out, const Case& row) {
  return out << row.what;
}

}  // namespace table
