// The window (or headless surface), its events and its clock: what the real-time loop runs on.
#pragma once

#include <memory>
#include <string>

#include "engine/device/device.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Engine;

struct PlatformOptions {
  bool headless = false;    // no window: draw into an off-screen software surface
  bool fullscreen = false;
  std::string title = "Mandate";
  std::string language;     // `--lang`: replaces the system language when not empty
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<Renderer> create_renderer() = 0;
  virtual std::unique_ptr<Device> create_device() = 0;
  // Moves pending window events into the engine's input; false once the window has been closed.
  virtual bool pump_events(Engine& engine) = 0;
  // True while the window is minimised or in the background: the logic stops ticking.
  virtual bool suspended() const = 0;
  // Seconds on a monotonic clock, and a sleep until the given time (returns early on events).
  virtual double now_s() const = 0;
  virtual void wait_until(double t_s) = 0;
};

// The SDL2 platform; nullptr with `error` set when SDL cannot start (no display for a window).
std::unique_ptr<Platform> create_sdl_platform(const PlatformOptions& options, std::string& error);

// Runs the game in real time: fixed 60 Hz logic ticks from an accumulator with a cap on catch-up
// ticks, drawing the latest state once per display frame, until the engine asks to quit or the
// window closes.
void run_realtime(Engine& engine, Platform& platform);

}  // namespace engine
