// The desktop's loops: real-time frames with a sleep to the next tick between them, and the driver
// on standard input and output.
#include <iostream>

#include "engine/driver/driver.hpp"
#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

void run_realtime(Engine& engine, Platform& platform) {
  RealtimeLoop loop(engine, platform);
  // The loop always sleeps to the next tick rather than trusting a vsync flag: some drivers report
  // vsync and return from presenting at once (software, or OpenGL under a virtual X server), which
  // would spin.
  while (loop.frame()) platform.wait_until(loop.next_frame_s());
}

void run_driver(Engine&, Driver& driver, Platform*) { driver.run(std::cin, std::cout); }

}  // namespace engine
