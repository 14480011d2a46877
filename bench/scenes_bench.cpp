// Cost of one logic tick and of one drawn frame (SDL software renderer) of the office "3_ingame" and
// of every minigame scene, left running on its own after its intro (the time bar is kept from ending).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "minigames/frame/time_bar.hpp"

namespace {

using GlobalMember::Global;

// A game with a running term of leader 0, loaded straight into `scene`.
struct ScenePlay {
  std::unique_ptr<engine::Engine> engine;
  std::string scene;
  std::string error;

  ScenePlay(std::string name, int minigame, bool drawn) : scene(std::move(name)) {
    Global::reset();
    engine::Backends b = engine::null_backends();
    if (drawn) {
      auto r = engine::create_offscreen_renderer(engine::RenderOptions{}, error);
      if (r == nullptr) return;
      b.renderer = std::move(r);
    }
    engine = std::make_unique<engine::Engine>(std::move(b), 5);
    engine::Store& store = engine->store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("die_0", 1);
    store.set_int("month_0", 14);
    store.set_int("money_0", 500);
    store.set_string("president_name_0", "Arvandel");
    Global::presidentnum = 0;
    Global::language = 1;
    Global::month = 14;
    Global::money = 500;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::stamina = 5.0f;
    Global::balloonstate = -1;
    Global::minigamenum = minigame < 0 ? 0 : minigame;
    mandate::install_game(*engine);
    engine->scenes().load(scene);
    for (int i = 0; i < 600; ++i) tick();  // past the intro, the cover and the month's drift
  }

  void tick() {
    if (engine::Object* bar = engine->find("MiniGameTimebar")) {
      auto* t = bar->get_component<mandate::MiniGameTimebar>();
      if (t != nullptr && t->timevalue < 300.0f) t->timevalue = 2400.0f;
    }
    engine->tick();
    // A popup that pauses the office (an event, a downfall) is closed, so the scene keeps moving.
    if (scene == mandate::scene::ingame && Global::balloonstate != -1) {
      Global::balloonstate = -1;
      engine->set_time_scale(1.0f);
    }
  }
};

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
  play.engine->draw();  // pictures and texts are made at the first draw
  for (auto _ : state) play.engine->draw();
}

// Registers a tick and a frame benchmark per scene.
const bool registered = [] {
  auto add = [](const std::string& scene, int minigame) {
    benchmark::RegisterBenchmark(("BM_Tick/" + scene).c_str(), tick_bench, scene, minigame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DrawnFrame/" + scene).c_str(), frame_bench, scene, minigame)
        ->Unit(benchmark::kMillisecond);
  };
  add(std::string(mandate::scene::ingame), -1);
  for (int i = 0; i < 12; ++i) add(std::string(mandate::scene::minigames[static_cast<std::size_t>(i)]), i);
  return true;
}();

}  // namespace
