// A game with a running term, loaded straight into one scene, for the scene benchmarks: the time bar
// is kept from ending, pop-ups that pause the office are closed, and a scripted player touches the
// play area in turn.
#pragma once

#include <memory>
#include <string>

#include "app/game.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "minigames/frame/time_bar.hpp"
#include "tests/support/running_term.hpp"

namespace bench_support {

struct ScenePlay {
  std::unique_ptr<engine::Engine> engine;
  engine::SdlRenderer* renderer = nullptr;
  std::string scene;
  std::string error;
  long ticks = 0;
  bool office = false;
  // The minigame's time bar, found once before the timed loop (a look-up by path every tick cost more
  // than most scenes' own tick); held by id, so a scene that ends anyway leaves no dangling pointer.
  engine::ObjectId timebar = 0;
  int minigamenum = 0;
  int round_ticks = 0;  // ticks since the scene was entered

  // `warm_up_ticks` run before the caller measures (past the intro, the cover and the month's drift).
  ScenePlay(std::string name, int minigame, bool drawn, int warm_up_ticks = 600,
            const engine::RenderOptions& options = {})
      : scene(std::move(name)) {
    GlobalMember::Global::reset();
    engine::Backends b = engine::null_backends();
    if (drawn) {
      auto r = engine::create_offscreen_renderer(options, error);
      if (r == nullptr) return;
      renderer = r.get();
      b.renderer = std::move(r);
    }
    engine = std::make_unique<engine::Engine>(std::move(b), 5);
    mandate::install_game(*engine);
    engine->scenes().wait_for_background_loads = true;
    office = scene == mandate::scene::ingame;
    minigamenum = minigame < 0 ? 0 : minigame;
    enter(warm_up_ticks);
  }

  // A term in month 14 with 50 of each statistic, and the scene loaded afresh and played for
  // `warm_up_ticks`.
  void enter(int warm_up_ticks = 600) {
    testing_support::seed_running_term(engine->store(), 0, minigamenum);
    engine->scenes().load(scene);
    engine->tick();  // the switch
    timebar = 0;
    if (engine::Object* bar = engine->find("MiniGameTimebar")) timebar = bar->id();
    for (int i = 0; i < warm_up_ticks; ++i) tick();
    round_ticks = warm_up_ticks;
  }

  void tick() {
    using GlobalMember::Global;
    // Kept full every tick: two failures in one tick (two microphones reaching the leader together in
    // the news conference) took a bar refilled only below 300 frames past its end.
    if (engine::Object* bar = engine->object_by_id(timebar)) {
      if (auto* t = bar->get_component<mandate::MiniGameTimebar>()) t->timevalue = 2400.0f;
    }
    engine->tick();
    ++ticks;
    // A popup that pauses the office (an event, a downfall) is closed, so the scene keeps moving.
    if (office && Global::balloonstate != -1) {
      Global::balloonstate = -1;
      engine->set_time_scale(1.0f);
    }
  }

  // One tick of a player who touches eight places of the play area in turn, each for two ticks.
  void play_tick() {
    static constexpr engine::Vec2 kSpots[] = {{0, 0},   {-1.5f, 1}, {1.5f, -1}, {0, -3},
                                              {-2, -2}, {2, 2.5f},  {0, 1.5f},  {1, -2.5f}};
    const engine::Vec2 spot = kSpots[(ticks / 14) % 8];
    if (ticks % 14 == 5) engine->input().pointer_down(spot);
    if (ticks % 14 == 7) engine->input().pointer_up(spot);
    tick();
  }
};

}  // namespace bench_support
