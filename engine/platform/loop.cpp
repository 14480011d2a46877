// One frame of the real-time loop: fixed 60 Hz logic ticks from an accumulator, at most five catch-up
// ticks per display frame (the rest is dropped, so a stall slows the game rather than fast-forwarding
// it), a draw after each batch of ticks, nothing ticking while the window is minimised or the page is
// in the background. Shared by the desktop's loop and the browser's animation frame.
#include <cmath>

#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

RealtimeLoop::RealtimeLoop(Engine& engine, Platform& platform) : engine_(engine), platform_(platform) {
  last_ = platform_.now_s();
  next_frame_s_ = last_;
}

bool RealtimeLoop::frame() {
  constexpr double kTick = 1.0 / kTicksPerSecond;
  constexpr int kMaxCatchUpTicks = 5;
  if (engine_.quit_requested()) return false;
  if (!platform_.pump_events(engine_)) return false;
  const double now = platform_.now_s();
  if (platform_.suspended()) {
    // The time away is not caught up when the window comes back.
    last_ = now;
    acc_ = 0.0;
    next_frame_s_ = now + 0.1;
    return true;
  }
  acc_ += now - last_;
  last_ = now;
  int ticks = 0;
  while (acc_ >= kTick && ticks < kMaxCatchUpTicks && !engine_.quit_requested()) {
    engine_.tick();
    acc_ -= kTick;
    ++ticks;
  }
  ticks_ += ticks;
  if (acc_ >= kTick) acc_ = std::fmod(acc_, kTick);
  if (engine_.quit_requested()) return false;
  // A frame without a tick would show the same state again, so it is not drawn.
  if (ticks > 0 || !drawn_) {
    engine_.draw();
    drawn_ = true;
  }
  next_frame_s_ = last_ + (kTick - acc_);
  return true;
}

}  // namespace engine
