// Cost of one logic tick and of one drawn frame (SDL software renderer) of the tax increase scene
// "4_0_TaxUp" in full play: a player stamping every few ticks, pop-ups and fever running.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game.hpp"
#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/tax_up/document.hpp"

namespace {

using GlobalMember::Global;

// The tax increase in play, with a player who always takes the right stamp.
struct TaxUpPlay {
  std::unique_ptr<engine::Engine> engine;
  std::string error;
  long ticks = 0;

  explicit TaxUpPlay(bool drawn) {
    Global::reset();
    engine::Backends b = engine::null_backends();
    if (drawn) {
      engine::RenderOptions options;
      auto r = engine::create_offscreen_renderer(options, error);
      if (r == nullptr) return;
      b.renderer = std::move(r);
    }
    engine = std::make_unique<engine::Engine>(std::move(b), 5);
    mandate::install_game(*engine);
    Global::minigamenum = 0;
    engine->scenes().load("4_0_TaxUp");
    engine->tick();  // the switch happens at the end of this tick; the intro freezes the game
    for (int i = 0; i < 300 && engine->time_scale() != 1.0f; ++i) engine->tick();
  }

  // One tick; every sixth tick the player presses or releases the stamp the form asks for.
  void tick() {
    auto* bar = engine->find("MiniGameTimebar")->get_component<mandate::MiniGameTimebar>();
    if (bar->timevalue < 300.0f) bar->timevalue = 2400.0f;  // the play never ends here
    const long phase = ticks++ % 6;
    if (phase == 0 || phase == 3) {
      const char* form = Global::documentnum == 0 ? "document_0" : "document_1";
      const std::string slot = std::string(form) + "/stamp_" + std::to_string(Global::stampednum);
      const int animal = engine->find(slot)->get_component<mandate::stamped>()->animalsnum;
      static const char* stamps[] = {"stamp_pig", "stamp_rabbit", "stamp_cat"};
      const engine::Vec3 p = engine->find(stamps[animal])->world_position();
      if (phase == 0) {
        engine->input().pointer_down({p.x, p.y});
      } else {
        engine->input().pointer_up({p.x, p.y});
      }
    }
    engine->tick();
  }
};

void BM_TaxUpTick(benchmark::State& state) {
  TaxUpPlay play(false);
  for (int i = 0; i < 600; ++i) play.tick();  // into fever
  for (auto _ : state) play.tick();
  state.counters["perfect"] = Global::perfect;
}
BENCHMARK(BM_TaxUpTick)->Unit(benchmark::kMicrosecond);

void BM_TaxUpDrawnFrame(benchmark::State& state) {
  TaxUpPlay play(true);
  if (play.engine == nullptr) {
    state.SkipWithError(play.error.c_str());
    return;
  }
  for (int i = 0; i < 600; ++i) play.tick();
  play.engine->draw();  // pictures and texts are made at the first draw
  for (auto _ : state) {
    play.tick();
    play.engine->draw();
  }
}
BENCHMARK(BM_TaxUpDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
