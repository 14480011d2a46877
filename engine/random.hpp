// The one seedable random source. Integer ranges exclude the upper bound, float ranges include both.
// Tests may queue the next draws, which are then returned before any real draw.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) {
    gen_.seed(s);
    queued_int_.clear();
    queued_float_.clear();
  }

  // An integer in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // A float in [lo, hi], both bounds included.
  float range(float lo, float hi);
  // A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

  // Queued draws: the next integer draws return these (clamped into the asked range).
  void queue_int(int v) { queued_int_.push_back(v); }
  void queue_float(float v) { queued_float_.push_back(v); }
  std::size_t queued() const { return queued_int_.size() + queued_float_.size(); }

 private:
  std::uint64_t below(std::uint64_t n);  // uniform in [0, n), n > 0

  std::mt19937_64 gen_;
  std::deque<int> queued_int_;
  std::deque<float> queued_float_;
};

}  // namespace engine
