// The window (or headless surface), its events and its clock: what the real-time loop runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/device/device.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Engine;

struct PlatformOptions {
  bool headless = false;  // no window: draw into an off-screen software surface
  bool fullscreen = false;
  std::string title = "Mandate";
  std::string language;  // `--lang`: replaces the system language when not empty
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

// One display frame of the real-time loop: fixed 60 Hz logic ticks from an accumulator with a cap on
// catch-up ticks, then a draw of the latest state. The desktop calls it in its own loop and sleeps
// between frames; the browser calls it from its animation frame. Both run the same steps, so no tick
// is skipped or doubled on either.
class RealtimeLoop {
 public:
  RealtimeLoop(Engine& engine, Platform& platform);
  // Runs one frame; false once the game should stop (the engine asked to quit, the window closed).
  bool frame();
  // When the next frame is due on the platform's clock (the desktop sleeps until then).
  double next_frame_s() const { return next_frame_s_; }
  // Ticks run since the loop started.
  std::int64_t ticks() const { return ticks_; }

 private:
  Engine& engine_;
  Platform& platform_;
  double last_ = 0.0;
  double acc_ = 0.0;
  double next_frame_s_ = 0.0;
  std::int64_t ticks_ = 0;
  bool drawn_ = false;
};

// Runs the game in real time until the engine asks to quit or the window closes. On the web it hands
// the frames to the browser and returns only when the game is over.
void run_realtime(Engine& engine, Platform& platform);

class Driver;

// Serves the driver protocol: on the desktop from standard input to standard output until `quit` or
// the end of the input; in a browser through the page's mandateDrive(line).
void run_driver(Engine& engine, Driver& driver, Platform* platform);

}  // namespace engine
