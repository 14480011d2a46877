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

// A minigame round lasts 40 s: kept going far longer, some scenes leave the play a player sees (the
// welfare's people come ever faster, every tick after a minute, and the fallen ones pile up). So each
// minigame is entered afresh, untimed, after 40 s, and the figure is a tick between 10 s and 40 s.
constexpr int kRoundTicks = 40 * 60;

void tick_bench(benchmark::State& state, std::string scene, int minigame) {
  ScenePlay play(scene, minigame, false);
  for (auto _ : state) {
    play.tick();
    if (!play.office && ++play.round_ticks >= kRoundTicks) {
      state.PauseTiming();
      play.enter();
      state.ResumeTiming();
    }
  }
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
