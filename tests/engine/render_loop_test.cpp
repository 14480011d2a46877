// The real-time loop on a scripted clock: 60 ticks a second whatever the display rate, a cap on
// catch-up ticks after a stall, no ticks while suspended, and the two ways it ends.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {
namespace {

// A platform whose clock moves by a scripted step at each pump.
class ScriptedPlatform final : public Platform {
 public:
  std::unique_ptr<Renderer> create_renderer() override { return std::make_unique<NullRenderer>(); }
  std::unique_ptr<Device> create_device() override { return std::make_unique<HeadlessDevice>(); }
  bool pump_events(Engine& engine) override {
    if (frame_ >= steps.size()) return false;  // the window closes after the script
    now_ += steps[frame_].dt_s;
    suspended_ = steps[frame_].suspended;
    if (steps[frame_].quit) engine.request_quit();
    ++frame_;
    return true;
  }
  bool suspended() const override { return suspended_; }
  double now_s() const override { return now_; }
  void wait_until(double t) override {
    if (t > now_) waited_s += t - now_;  // a real platform sleeps; the script moves time itself
  }

  struct Step {
    double dt_s;
    bool suspended = false;
    bool quit = false;
  };
  std::vector<Step> steps;
  double waited_s = 0.0;

 private:
  std::size_t frame_ = 0;
  double now_ = 100.0;
  bool suspended_ = false;
};

struct LoopRun {
  std::int64_t ticks;
  int draws;
};

LoopRun run(std::vector<ScriptedPlatform::Step> steps) {
  ScriptedPlatform p;
  p.steps = std::move(steps);
  Backends b = null_backends();
  auto renderer = std::make_unique<NullRenderer>();
  NullRenderer* r = renderer.get();
  b.renderer = std::move(renderer);
  Engine e(std::move(b));
  run_realtime(e, p);
  return {e.clock().tick(), r->frames_drawn};
}

std::vector<ScriptedPlatform::Step> frames(int n, double dt, bool suspended = false) {
  return std::vector<ScriptedPlatform::Step>(static_cast<std::size_t>(n), {dt, suspended});
}

TEST(RenderLoop, SixtyTicksASecondAtAnyDisplayRate) {
  // One second at 30, 60 and 144 frames a second (a hair more, so float sums reach the last tick).
  for (double fps : {30.0, 60.0, 144.0}) {
    const LoopRun r = run(frames(static_cast<int>(fps), 1.0 / fps + 1e-9));
    EXPECT_EQ(r.ticks, 60) << fps;
  }
  EXPECT_EQ(run(frames(30, 1.0 / 30 + 1e-9)).draws, 30) << "one draw per display frame";
  // Without vsync a frame in which no tick ran shows nothing new: only the very first is drawn anyway.
  EXPECT_EQ(run(frames(144, 1.0 / 144 + 1e-9)).draws, 61);
}

TEST(RenderLoop, AStallCatchesUpAtMostFiveTicksAndDropsTheRest) {
  auto steps = frames(10, 1.0 / 60 + 1e-9);
  steps.push_back({2.0});  // two seconds lost in a single frame
  const auto after = frames(10, 1.0 / 60 + 1e-9);
  steps.insert(steps.end(), after.begin(), after.end());
  EXPECT_EQ(run(steps).ticks, 10 + 5 + 10);
}

TEST(RenderLoop, NothingTicksWhileSuspendedAndTheTimeAwayIsNotCaughtUp) {
  auto steps = frames(30, 1.0 / 60 + 1e-9);
  const auto away = frames(50, 0.1, true);
  steps.insert(steps.end(), away.begin(), away.end());
  const auto back = frames(30, 1.0 / 60 + 1e-9);
  steps.insert(steps.end(), back.begin(), back.end());
  const LoopRun r = run(steps);
  EXPECT_EQ(r.ticks, 60);
}

// The browser calls the loop's frame from its animation frame and never sleeps; the desktop sleeps
// between frames. Over the same uneven frames both run the same ticks, and each tick once.
TEST(RenderLoop, FramesCalledOneByOneTickAsTheDesktopLoopDoes) {
  std::vector<ScriptedPlatform::Step> steps;
  for (int i = 0; i < 600; ++i)
    steps.push_back({(i % 7 == 0 ? 1.0 / 30 : i % 3 == 0 ? 1.0 / 120 : 1.0 / 60) + 1e-9});
  const LoopRun desktop = run(steps);

  ScriptedPlatform p;
  p.steps = steps;
  Backends b = null_backends();
  Engine e(std::move(b));
  RealtimeLoop loop(e, p);
  std::int64_t before = 0;
  int frames_run = 0;
  while (loop.frame()) {
    EXPECT_LE(e.clock().tick() - before, 2) << "a 1/30 s frame carries two ticks, no frame more";
    before = e.clock().tick();
    ++frames_run;
  }
  EXPECT_EQ(frames_run, 600);
  EXPECT_EQ(e.clock().tick(), desktop.ticks);
  EXPECT_EQ(loop.ticks(), desktop.ticks);
}

TEST(RenderLoop, StopsWhenTheEngineAsksToQuit) {
  auto steps = frames(20, 1.0 / 60 + 1e-9);
  steps[9].quit = true;
  EXPECT_EQ(run(steps).ticks, 9);
}

}  // namespace
}  // namespace engine
