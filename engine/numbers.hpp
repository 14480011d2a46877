// Numbers as text: integers in plain decimal, floats as single-precision values print (at most 7
// significant digits, no trailing zeros: 0.1f * 104 shows "10.4"), and rounding to one decimal with
// halves to even.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

std::string int_text(std::int64_t v);
std::string float_text(float v);
// Rounds to one decimal, ties to even on the value times ten (0.25 -> 0.2, 0.35 -> 0.4).
float round1_half_even(float v);

}  // namespace engine
