// The leading-integer rule against the C library's reading of the same rule: any line gives
// the number strtoll finds at its start when that number fits 32 bits, and nothing
// otherwise. libFuzzer hands the line over in a buffer of exactly its size, so a read past
// its end is an AddressSanitizer finding.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/read_number.h"
#include "fuzz_check.h"

namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr char kDigits[] = "0123456789";

// strtoll in base 10, with its span checked against the expected form (white space, one
// optional sign, digits) and its value against the 32-bit range. A NUL byte ends the line
// for strtoll, which is what any other non-digit does for the rule.
std::optional<std::int32_t> ReferenceReading(std::string_view line) {
  const std::string terminated(line);
  const char* begin = terminated.c_str();
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  const bool outOfRange = errno == ERANGE;
  if (end == begin) {
    return std::nullopt;
  }
  std::size_t form = std::strspn(begin, kWhiteSpace);
  if (begin[form] == '+' || begin[form] == '-') {
    ++form;
  }
  const std::size_t digits = std::strspn(begin + form, kDigits);
  Require(digits > 0 && begin + form + digits == end, "strtoll read the expected form");
  if (outOfRange || value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  Require(ParseLeadingInteger(line) == ReferenceReading(line),
          "the leading integer agrees with strtoll's within 32 bits");
  return 0;
}
