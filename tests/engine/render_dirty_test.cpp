// Dirty rectangles against whole frames: real scenes of the game in play (scripted touches), every
// frame drawn with only its changed rectangles and then again whole, compared pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "tests/support/drawn_game.hpp"

namespace {

using testing_support::DrawnGame;
using testing_support::start_drawn_game;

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

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " leader " << c.leader; }

class DirtyRects : public ::testing::TestWithParam<Case> {};

TEST_P(DirtyRects, EveryFrameOfPlayEqualsTheWholeFrame) {
  const Case& c = GetParam();
  DrawnGame p = start_drawn_game(c.scene, c.minigame, c.leader);
  if (p.engine == nullptr) GTEST_SKIP() << p.error;
  // Touches cycle over the play area, each held two ticks, so buttons, cards and pop-ups move.
  const engine::Vec2 spots[] = {{0, 0},   {-1.5f, 1}, {1.5f, -1}, {0, -3},
                                {-2, -2}, {2, 2.5f},  {0, 3},     {1, -4.5f}};
  int frames = 0, bad_frames = 0;
  for (int t = 0; t < 300; ++t) {
    p.top_up_time_bar();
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

INSTANTIATE_TEST_SUITE_P(Scenes, DirtyRects,
                         ::testing::Values(Case{"1_main", -1, 0}, Case{"2_select", -1, 0},
                                           Case{"3_ingame", -1, 3}, Case{"4_0_TaxUp", 0, 0},
                                           Case{"4_5_News_conference", 5, 7}, Case{"4_6_Tv", 6, 2},
                                           Case{"4_8_Protest", 8, 5}, Case{"4_9_Purge", 9, 1},
                                           Case{"4_11_Dinner", 11, 9}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           std::string n = i.param.scene;
                           for (char& ch : n) {
                             if (ch == '-') ch = '_';
                           }
                           return n;
                         });

}  // namespace
