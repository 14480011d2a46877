// Cost of one logic tick and of one drawn frame (SDL software renderer) of the office "3_ingame" and
// of every minigame scene, left running on its own after its intro (the time bar is kept from ending).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game.hpp"
#include "bench/scene_play.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"

namespace {

using bench_support::ScenePlay;

void tick_bench(benchmark::State& state, std::string scene, int minigame) {
  ScenePlay play(scene, minigame, false);
  for (auto _ : state) play.tick();
  if (play.engine->scenes().active_name() != scene) state.SkipWithError("the scene ended during the run");
}

void frame_bench(benchmark::State& state, std::string scene, int minigame) {
  ScenePlay play(scene, minigame, true);
  if (play.engine == nullptr) {
    state.SkipWithError(play.error.c_str());
    return;
  }
  // A still frame: every frame is drawn whole here (with dirty rectangles an unchanged frame costs
  // nothing); the played-frame benchmarks measure frames of play as the game draws them.
  play.renderer->draw_whole_frames(true);
  play.engine->draw();  // pictures and texts are made at the first draw
  for (auto _ : state) play.engine->draw();
}

// Registers a tick and a frame benchmark per scene.
const bool registered = [] {
  auto add = [](const std::string& scene, int minigame) {
    benchmark::RegisterBenchmark(("BM_Tick/" + scene).c_str(), tick_bench, scene, minigame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DrawnFrame/" + scene).c_str(), frame_bench, scene, minigame)
        ->Unit(benchmark::kMillisecond);
  };
  add(std::string(mandate::scene::ingame), -1);
  for (int i = 0; i < 12; ++i) add(std::string(mandate::scene::minigames[static_cast<std::size_t>(i)]), i);
  return true;
}();

}  // namespace
