// What a check of the soak throws when the game broke one of its rules: the run stops there
// and its report names the rule.
#pragma once

#include <stdexcept>
#include <string>

namespace soak {

struct SoakFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& what) {
  throw SoakFailure(what);
}

}  // namespace soak
