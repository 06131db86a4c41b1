// The leading-integer rule of ReadNumber, kept pure so that every platform shares it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The integer at the start of `line`: optional white space, one optional sign, decimal
// digits up to the first non-digit. Nothing when there is no digit or the value does not
// fit a signed 32-bit integer.
std::optional<std::int32_t> ParseLeadingInteger(std::string_view line);
