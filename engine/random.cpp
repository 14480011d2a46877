// Random ranges with the engine's bounds rules.
#include "engine/random.hpp"

#include <algorithm>

namespace engine {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  if (!queued_int_.empty()) {
    const int v = queued_int_.front();
    queued_int_.pop_front();
    return std::clamp(v, lo, hi - 1);
  }
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(gen_);
}

float Random::range(float lo, float hi) {
  if (!queued_float_.empty()) {
    const float v = queued_float_.front();
    queued_float_.pop_front();
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
  }
  if (hi <= lo) return lo;
  // 24 random bits over [0, 2^24] inclusive, so both bounds can come out.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  const float t = static_cast<float>(d(gen_)) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * t;
}

}  // namespace engine
