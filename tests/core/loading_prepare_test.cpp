// Loading screens prepare what their scene shows: the first frame after the switch rasterises no
// picture on the main thread (a freeze of several frames otherwise), for every scene behind a loading
// screen and leaders whose pictures differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/scene_names.hpp"
#include "tests/support/drawn_game.hpp"

namespace {

// One loading screen, the scene it leads to, the minigame number, or -1 where none applies, and
// the leader in play.
struct Case {
  std::string loading;
  std::string scene;
  int minigame;
  int leader;
};

// GoogleTest finds this by argument lookup and uses it to name a failing case; without it the
// struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " leader " << c.leader; }

class LoadingPrepares : public ::testing::TestWithParam<Case> {};

TEST_P(LoadingPrepares, TheFirstFrameAfterTheSwitchRasterisesNothing) {
  const Case& c = GetParam();
  testing_support::DrawnGame g = testing_support::start_drawn_game(c.loading, c.minigame, c.leader);
  if (g.engine == nullptr) GTEST_SKIP() << g.error;
  // The loop ends after the first frame drawn in the target scene. The limit stops a screen that
  // does not hand over: at 60 ticks a second, 2000 ticks are about 33 s.
  for (int t = 0; t < 2000 && g.engine->scenes().active_name() != c.scene; ++t) {
    g.engine->tick();
    // Taken between tick and draw, so pictures prepared during the tick are not counted against
    // the frame.
    const engine::RenderStats before = g.renderer->stats();
    g.engine->draw();
    if (g.engine->scenes().active_name() != c.scene) continue;
    const engine::RenderStats after = g.renderer->stats();
    const auto missed = after.pictures_rasterised_at_draw - before.pictures_rasterised_at_draw;
    std::string names;
    // The newest names stand at the end of the list, so the last ones belong to this draw: with 8
    // names and 3 missed it starts at index 5. The minimum keeps the unsigned subtraction from
    // wrapping if the list holds fewer names than were missed.
    for (std::size_t i = after.recent_rasterised_at_draw.size() -
                         std::min<std::size_t>(missed, after.recent_rasterised_at_draw.size());
         i < after.recent_rasterised_at_draw.size(); ++i) {
      names += " \"" + after.recent_rasterised_at_draw[i] + "\"";
    }
    EXPECT_EQ(missed, 0u) << c.scene << " leader " << c.leader << " not prepared:" << names;
  }
  // Without this, a run that used up its ticks would pass with nothing measured.
  EXPECT_EQ(g.engine->scenes().active_name(), c.scene);
}

// The selection is reached from the main menu without a loading screen: the menu prepares it while it
// waits for the player.
TEST(MenuPrepares, TheSelectionsFirstFrameRasterisesNothing) {
  testing_support::DrawnGame g =
      testing_support::start_drawn_game(std::string(mandate::scene::main_menu), -1, 0);
  if (g.engine == nullptr) GTEST_SKIP() << g.error;
  // Gives the menu 30 frames in which to prepare the selection.
  for (int t = 0; t < 30; ++t) {
    g.engine->tick();
    g.engine->draw();
  }
  g.engine->scenes().load(std::string(mandate::scene::select));
  // The requested scene becomes active in this tick; the counters are read after it, so only the
  // draw is measured.
  g.engine->tick();
  ASSERT_EQ(g.engine->scenes().active_name(), mandate::scene::select);
  const engine::RenderStats before = g.renderer->stats();
  g.engine->draw();
  const engine::RenderStats after = g.renderer->stats();
  const auto missed = after.pictures_rasterised_at_draw - before.pictures_rasterised_at_draw;
  std::string names;
  const auto& recent = after.recent_rasterised_at_draw;
  for (std::size_t i = recent.size() - std::min<std::size_t>(missed, recent.size()); i < recent.size(); ++i) {
    names += " \"" + recent[i] + "\"";
  }
  EXPECT_EQ(missed, 0u) << "not prepared:" << names;
}

std::vector<Case> cases() {
  std::vector<Case> out = {
      {std::string(mandate::scene::ingame_loading), std::string(mandate::scene::ingame), -1, 4},
      {std::string(mandate::scene::ingame_loading), std::string(mandate::scene::ingame), -1, 11},
      {std::string(mandate::scene::hearings_loading), std::string(mandate::scene::hearings), -1, 2},
      {std::string(mandate::scene::appoint_loading), std::string(mandate::scene::appoint), -1, 8},
  };
  // Stepping by 5 modulo 12 gives minigames 0, 1 and 2 the leaders 3, 8 and 1. As 5 and 12 share
  // no factor, the twelve minigames cover twelve different leaders.
  for (int i = 0; i < 12; ++i) {
    out.push_back({std::string(mandate::scene::minigame_loading),
                   std::string(mandate::scene::minigames[static_cast<std::size_t>(i)]), i, (i * 5 + 3) % 12});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingPrepares, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // Test names must be unique, and the in-game scene appears twice, so
                           // the leader is part of the name.
                           return i.param.scene + "_leader_" + std::to_string(i.param.leader);
                         });

}  // namespace
