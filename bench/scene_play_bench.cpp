// Drawn frames of real play: every play scene from its load through its first 20 s with a scripted
// player, each frame timed (median, 90th percentile, worst); and the first frames of a scene reached
// through its loading screen, as the game switches to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/scene_play.hpp"
#include "core/scene_names.hpp"

namespace {

using bench_support::ScenePlay;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// The scene's first 20 s of play (1200 ticks, a frame drawn after each), from the tick that loads it.
// `whole` draws every frame whole, for comparison with the dirty rectangles the game uses.
void played_frames(benchmark::State& state, std::string scene, int minigame, bool whole, bool idle) {
  std::vector<double> frame_ms;
  for (auto _ : state) {
    state.PauseTiming();
    ScenePlay play(scene, minigame, true, 1);
    if (play.renderer == nullptr) {
      state.SkipWithError(play.error.c_str());
      return;
    }
    play.renderer->draw_whole_frames(whole);
    play.renderer->set_background_variants(true);  // as in a window
    state.ResumeTiming();
    frame_ms.clear();
    long long redrawn = 0;
    const std::uint64_t rasters_before = play.renderer->stats().picture_rasterisations;
    for (int t = 0; t < 1200; ++t) {
      if (idle) {
        play.tick();
      } else {
        play.play_tick();
      }
      const auto t0 = Clock::now();
      play.engine->draw();
      frame_ms.push_back(ms_since(t0));
      redrawn += play.renderer->stats().last_redrawn_pixels;
    }
    // The share of the canvas drawn again in an average frame.
    state.counters["redrawn_share"] = static_cast<double>(redrawn) / 1200.0 / (720.0 * 1280.0);
    if (play.engine->scenes().active_name() != scene) state.SkipWithError("the scene ended during the run");
    const engine::RenderStats s = play.renderer->stats();
    state.counters["rasters"] = static_cast<double>(s.picture_rasterisations - rasters_before);
    state.counters["partial"] = static_cast<double>(s.frames_partial);
    state.counters["skipped"] = static_cast<double>(s.frames_skipped);
  }
  state.counters["first_ms"] = frame_ms.empty() ? 0.0 : frame_ms.front();
  frame_ms.erase(frame_ms.begin());  // the first frame after a plain load makes every texture
  state.counters["median_ms"] = percentile(frame_ms, 0.5);
  state.counters["p90_ms"] = percentile(frame_ms, 0.9);
  state.counters["max_ms"] = percentile(frame_ms, 1.0);
}

// A scene reached through its loading screen, which prepares its pictures on the loading thread: the
// cost of the first drawn frame after the switch, and the worst of the following second.
void switch_frames(benchmark::State& state, std::string loading, std::string scene, int minigame) {
  double first = 0.0, worst_after = 0.0, loading_worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ScenePlay play(loading, minigame, true, 0);
    if (play.renderer == nullptr) {
      state.SkipWithError(play.error.c_str());
      return;
    }
    play.renderer->set_background_variants(true);  // as in a window
    state.ResumeTiming();
    int guard = 0;
    loading_worst = 0.0;
    while (play.engine->scenes().active_name() != scene && ++guard < 2000) {
      // The selection follows the menu without a loading screen, at the player's touch.
      if (loading == mandate::scene::main_menu && guard == 120) play.engine->scenes().load(scene);
      play.tick();
      const engine::RenderStats before = play.renderer->stats();
      const auto t0 = Clock::now();
      play.engine->draw();
      if (play.engine->scenes().active_name() == scene) {
        first = ms_since(t0);
        const engine::RenderStats after = play.renderer->stats();
        state.counters["first_rasters"] =
            static_cast<double>(after.picture_rasterisations - before.picture_rasterisations);
        state.counters["first_texts"] = static_cast<double>(after.text_renders - before.text_renders);
        break;
      }
      if (guard > 2) loading_worst = std::max(loading_worst, ms_since(t0));
    }
    if (play.engine->scenes().active_name() != scene) {
      state.SkipWithError("the loading screen never switched");
      return;
    }
    worst_after = 0.0;
    for (int t = 0; t < 60; ++t) {
      play.play_tick();
      const auto t0 = Clock::now();
      play.engine->draw();
      worst_after = std::max(worst_after, ms_since(t0));
    }
  }
  state.counters["first_ms"] = first;
  state.counters["next_second_max_ms"] = worst_after;
  state.counters["loading_max_ms"] = loading_worst;
}

const bool registered = [] {
  struct S {
    std::string name;
    int minigame;
    std::string loading;
  };
  std::vector<S> scenes = {
      {std::string(mandate::scene::main_menu), -1, ""},
      {std::string(mandate::scene::select), -1, ""},
      {std::string(mandate::scene::ingame), -1, std::string(mandate::scene::ingame_loading)},
      {std::string(mandate::scene::hearings), -1, std::string(mandate::scene::hearings_loading)},
      {std::string(mandate::scene::appoint), -1, std::string(mandate::scene::appoint_loading)}};
  for (int i = 0; i < 12; ++i) {
    scenes.push_back({std::string(mandate::scene::minigames[static_cast<std::size_t>(i)]), i,
                      std::string(mandate::scene::minigame_loading)});
  }
  benchmark::RegisterBenchmark(("BM_SwitchFirstFrame/" + std::string(mandate::scene::select)).c_str(),
                               switch_frames, std::string(mandate::scene::main_menu),
                               std::string(mandate::scene::select), -1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  for (const S& s : scenes) {
    benchmark::RegisterBenchmark(("BM_PlayedFrame/" + s.name).c_str(), played_frames, s.name, s.minigame,
                                 false, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("BM_PlayedFrameWhole/" + s.name).c_str(), played_frames, s.name, s.minigame,
                                 true, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    if (s.minigame < 0) {
      // Left alone: what a still screen costs between touches.
      benchmark::RegisterBenchmark(("BM_IdleFrame/" + s.name).c_str(), played_frames, s.name, s.minigame,
                                   false, true)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
    if (!s.loading.empty()) {
      benchmark::RegisterBenchmark(("BM_SwitchFirstFrame/" + s.name).c_str(), switch_frames, s.loading,
                                   s.name, s.minigame)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  return true;
}();

}  // namespace
