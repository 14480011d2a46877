// Cost of one logic tick and of one drawn frame (SDL software renderer) of the office "3_ingame" and
// of every minigame scene, left running on its own after its intro (the time bar is kept from ending).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game.hpp"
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
  bool office = false;
  // The minigame's time bar, found once before the timed loop (a look-up by path every tick cost more
  // than most scenes' own tick); held by id, so a scene that ends anyway leaves no dangling pointer.
  engine::ObjectId timebar = 0;
  int minigamenum = 0;
  int round_ticks = 0;  // ticks since the scene was entered

  ScenePlay(std::string name, int minigame, bool drawn) : scene(std::move(name)) {
    Global::reset();
    engine::Backends b = engine::null_backends();
    if (drawn) {
      auto r = engine::create_offscreen_renderer(engine::RenderOptions{}, error);
      if (r == nullptr) return;
      b.renderer = std::move(r);
    }
    engine = std::make_unique<engine::Engine>(std::move(b), 5);
    mandate::install_game(*engine);
    office = scene == mandate::scene::ingame;
    minigamenum = minigame < 0 ? 0 : minigame;
    enter();
  }

  // A term in month 14 with 50 of each statistic, and the scene loaded afresh and played for 600
  // ticks: past the intro, the cover and the month's drift.
  void enter() {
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
    Global::minigamenum = minigamenum;
    engine->scenes().load(scene);
    engine->tick();  // the switch
    timebar = 0;
    if (engine::Object* bar = engine->find("MiniGameTimebar")) timebar = bar->id();
    for (int i = 0; i < 600; ++i) tick();
    round_ticks = 600;
  }

  void tick() {
    // Kept full every tick: two failures in one tick (two microphones reaching the leader together in
    // the news conference) took a bar refilled only below 300 frames past its end.
    if (engine::Object* bar = engine->object_by_id(timebar)) {
      if (auto* t = bar->get_component<mandate::MiniGameTimebar>()) t->timevalue = 2400.0f;
    }
    engine->tick();
    // A popup that pauses the office (an event, a downfall) is closed, so the scene keeps moving.
    if (office && Global::balloonstate != -1) {
      Global::balloonstate = -1;
      engine->set_time_scale(1.0f);
    }
  }
};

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
