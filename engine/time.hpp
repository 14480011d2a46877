// The game clock: a fixed 60 Hz tick, game time scaled by the global time scale (0 or 1).
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kTicksPerSecond = 60;
inline constexpr float kTickSeconds = 1.0f / 60.0f;

class GameClock {
 public:
  // Advances one tick: the tick count always, game time by 1/60 s times the time scale.
  void advance() {
    ++tick_;
    delta_time_ = kTickSeconds * time_scale_;
    scaled_ticks_ += static_cast<double>(time_scale_);
  }

  std::int64_t tick() const { return tick_; }
  // Game time since the engine started, in seconds.
  double time_s() const { return scaled_ticks_ / kTicksPerSecond; }
  // Game time in scaled ticks (exact while the time scale is 0 or 1).
  double scaled_ticks() const { return scaled_ticks_; }
  // The frame's elapsed game time: 1/60 s at time scale 1, 0 while paused.
  float delta_time() const { return delta_time_; }

  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0.0f ? 0.0f : s; }

 private:
  std::int64_t tick_ = 0;
  double scaled_ticks_ = 0.0;
  float time_scale_ = 1.0f;
  float delta_time_ = 0.0f;
};

}  // namespace engine
