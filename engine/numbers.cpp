// Formatting and rounding helpers shared by every label.
#include "engine/numbers.hpp"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace engine {

std::string int_text(std::int64_t v) { return std::to_string(v); }

std::string float_text(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string s = buf;
  if (s == "-0") s = "0";
  return s;
}

float round1_half_even(float v) {
  // Single precision throughout, as the game's arithmetic: 5.25f * 10 is exactly 52.5, which goes to 52.
  const float scaled = v * 10.0f;
  // nearbyint follows the current rounding mode; the default mode rounds ties to even.
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(scaled);
  std::fesetround(old);
  return r / 10.0f;
}

}  // namespace engine
