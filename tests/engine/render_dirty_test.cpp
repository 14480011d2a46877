// Dirty rectangles against whole frames: real scenes of the game in play (scripted touches), every
// frame drawn with only its changed rectangles and then again whole, compared pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "minigames/frame/time_bar.hpp"

namespace {

using GlobalMember::Global;

struct Played {
  std::unique_ptr<engine::Engine> engine;
  engine::SdlRenderer* renderer = nullptr;
  std::string error;
};

// A game with a running term of leader `leader`, loaded straight into `scene`.
Played start(const std::string& scene, int minigame, int leader) {
  Played p;
  Global::reset();
  engine::Backends b = engine::null_backends();
  auto r = engine::create_offscreen_renderer(engine::RenderOptions{}, p.error);
  if (r == nullptr) return p;
  p.renderer = r.get();
  b.renderer = std::move(r);
  p.engine = std::make_unique<engine::Engine>(std::move(b), 11);
  engine::Store& store = p.engine->store();
  store.set_int("tutorial", 1);
  store.set_int("review", 1);
  store.set_int("die_" + std::to_string(leader), 1);
  store.set_int("month_" + std::to_string(leader), 14);
  store.set_int("money_" + std::to_string(leader), 500);
  store.set_string("president_name_" + std::to_string(leader), "Arvandel");
  Global::presidentnum = leader;
  Global::language = 1;
  Global::month = 14;
  Global::money = 500;
  Global::popularity = Global::power = Global::diplomacy = 50.0f;
  Global::stamina = 5.0f;
  Global::balloonstate = -1;
  Global::minigamenum = minigame < 0 ? 0 : minigame;
  mandate::install_game(*p.engine);
  p.engine->scenes().load(scene);
  p.engine->tick();
  return p;
}

// Pixels that differ between the frame the dirty rectangles left and the same frame drawn whole.
int mismatches(engine::SdlRenderer& r, std::string& where) {
  std::vector<std::uint32_t> partial, whole;
  std::string error;
  if (!r.read_canvas(partial, error)) {
    where = error;
    return -1;
  }
  r.draw_plain_reference();
  r.read_canvas(whole, error);
  int bad = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (partial[i] != whole[i]) {
      if (bad == 0) where = "first at x " + std::to_string(i % 720) + " y " + std::to_string(i / 720);
      ++bad;
    }
  }
  return bad;
}

struct Case {
  std::string scene;
  int minigame;
  int leader;
};

class DirtyRects : public ::testing::TestWithParam<Case> {};

TEST_P(DirtyRects, EveryFrameOfPlayEqualsTheWholeFrame) {
  const Case& c = GetParam();
  Played p = start(c.scene, c.minigame, c.leader);
  if (p.engine == nullptr) GTEST_SKIP() << p.error;
  // Touches cycle over the play area, each held two ticks, so buttons, cards and pop-ups move.
  const engine::Vec2 spots[] = {{0, 0}, {-1.5f, 1}, {1.5f, -1}, {0, -3}, {-2, -2}, {2, 2.5f}, {0, 3}, {1, -4.5f}};
  int frames = 0, bad_frames = 0;
  for (int t = 0; t < 420; ++t) {
    if (engine::Object* bar = p.engine->find("MiniGameTimebar")) {
      auto* tb = bar->get_component<mandate::MiniGameTimebar>();
      if (tb != nullptr && tb->timevalue < 300.0f) tb->timevalue = 2400.0f;
    }
    const engine::Vec2 spot = spots[(t / 14) % 8];
    if (t % 14 == 5) p.engine->input().pointer_down(spot);
    if (t % 14 == 7) p.engine->input().pointer_up(spot);
    p.engine->tick();
    p.engine->draw();
    ++frames;
    std::string where;
    const int bad = mismatches(*p.renderer, where);
    ASSERT_GE(bad, 0) << where;
    if (bad > 0 && ++bad_frames <= 3) {
      ADD_FAILURE() << c.scene << " frame " << t << ": " << bad << " pixels differ, " << where;
    }
  }
  EXPECT_EQ(bad_frames, 0);
  const engine::RenderStats s = p.renderer->stats();
  // The comparison means something only if most frames were drawn in part or not at all.
  EXPECT_GT(s.frames_partial + s.frames_skipped, static_cast<std::uint64_t>(frames / 2))
      << "whole " << s.frames_whole << ", partial " << s.frames_partial << ", skipped " << s.frames_skipped;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DirtyRects,
    ::testing::Values(Case{"1_main", -1, 0}, Case{"2_select", -1, 0}, Case{"3_ingame", -1, 3},
                      Case{"4_0_TaxUp", 0, 0}, Case{"4_5_News_conference", 5, 7}, Case{"4_6_Tv", 6, 2},
                      Case{"4_8_Protest", 8, 5}, Case{"4_9_Purge", 9, 1}, Case{"4_11_Dinner", 11, 9}),
    [](const ::testing::TestParamInfo<Case>& i) {
      std::string n = i.param.scene;
      for (char& ch : n) {
        if (ch == '-') ch = '_';
      }
      return n;
    });

}  // namespace
