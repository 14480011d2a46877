// The real-time loop: fixed 60 Hz logic ticks from an accumulator, at most five catch-up ticks per
// display frame (the rest is dropped, so a stall slows the game rather than fast-forwarding it), a
// draw after each batch of ticks, nothing ticking while the window is minimised or in the background.
#include <cmath>

#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

void run_realtime(Engine& engine, Platform& platform) {
  constexpr double kTick = 1.0 / kTicksPerSecond;
  constexpr int kMaxCatchUpTicks = 5;
  double last = platform.now_s();
  double acc = 0.0;
  bool drawn = false;
  while (!engine.quit_requested()) {
    if (!platform.pump_events(engine)) break;
    const double now = platform.now_s();
    if (platform.suspended()) {
      // The time away is not caught up when the window comes back.
      last = now;
      acc = 0.0;
      platform.wait_until(now + 0.1);
      continue;
    }
    acc += now - last;
    last = now;
    int ticks = 0;
    while (acc >= kTick && ticks < kMaxCatchUpTicks && !engine.quit_requested()) {
      engine.tick();
      acc -= kTick;
      ++ticks;
    }
    if (acc >= kTick) acc = std::fmod(acc, kTick);
    if (engine.quit_requested()) break;
    // A frame without a tick would show the same state again, so it is not drawn. The loop always
    // sleeps to the next tick rather than trusting a vsync flag: some drivers report vsync and
    // return from presenting at once (software, or OpenGL under a virtual X server), which would spin.
    if (ticks > 0 || !drawn) {
      engine.draw();
      drawn = true;
    }
    platform.wait_until(last + (kTick - acc));
  }
}

}  // namespace engine
