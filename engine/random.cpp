// Random ranges with the engine's bounds rules.
#include "engine/random.hpp"

#include <algorithm>

namespace engine {

// A draw in [0, n) from the generator's own 64-bit output. The standard distributions are left to
// each library to define (the desktop's and the browser's give different numbers for one seed), so
// the mapping is our own: rejection of the few lowest values that would favour small results.
std::uint64_t Random::below(std::uint64_t n) {
  const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
  for (;;) {
    const std::uint64_t x = gen_();
    if (x >= threshold) return x % n;
  }
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  if (!queued_int_.empty()) {
    const int v = queued_int_.front();
    queued_int_.pop_front();
    return std::clamp(v, lo, hi - 1);
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(span)));
}

float Random::range(float lo, float hi) {
  if (!queued_float_.empty()) {
    const float v = queued_float_.front();
    queued_float_.pop_front();
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
  }
  if (hi <= lo) return lo;
  // 24 random bits over [0, 2^24] inclusive, so both bounds can come out.
  const float t = static_cast<float>(below((1u << 24) + 1)) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * t;
}

}  // namespace engine
