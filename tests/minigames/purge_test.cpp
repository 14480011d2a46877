// The purge: a press judged by what the defendant shows and whether the leader finished a term, the
// gavel and the puff on a hit, a hit defendant's own timing, showings shortened every ten seconds,
// and time over with the closing banner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/purge/purge.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::defendant;

class Purge : public testing_support::HeadlessEngine {
 protected:
  static constexpr int kLeader = 3;

  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::presidentnum = kLeader;
    Global::minigamenum = 9;
    Global::balloonstate = -1;
    Global::point = 0;
  }
  // Defendant 0 first rests one second, the others 4.9 s; then loads the scene and runs the intro.
  void play(bool cleared = false) {
    if (cleared) engine().store().set_int("clear_" + std::to_string(kLeader), 1);
    engine().random().queue_int(10);
    for (int i = 1; i < 9; ++i) engine().random().queue_int(49);
    engine().scenes().load("4_9_Purge");
    step(2);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
    ASSERT_EQ(engine().time_scale(), 1.0f);
  }
  // Queues defendant 0's next showing: 1 loyal or 2 rebel, for `show` tenths, then `rest` tenths.
  void next_showing(int state, int show = 19, int rest = 29) {
    engine().random().queue_int(state);
    engine().random().queue_int(show);
    engine().random().queue_int(rest);
  }
  defendant& first() { return part<defendant>("defendants/defendant_0"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  float elapsed() { return 2400.0f - bar().timevalue; }
  // Steps until `frames` running frames have been played (no failures meanwhile).
  void run_until(int frames) {
    for (int i = 0; i < 5000 && elapsed() < static_cast<float>(frames); ++i) step(1);
  }
  bool in_play() { return engine().scenes().active_name() == "4_9_Purge"; }
};

struct PressCase {
  bool cleared;
  int shows;  // 0 resting, 1 loyal, 2 rebel
  int perfect;
  int miss;
};

class PurgePress : public Purge, public testing::WithParamInterface<PressCase> {};

INSTANTIATE_TEST_SUITE_P(Table, PurgePress,
                         testing::Values(PressCase{false, 0, 0, 0}, PressCase{true, 0, 0, 1},
                                         PressCase{false, 1, 0, 1}, PressCase{true, 1, 0, 1},
                                         PressCase{false, 2, 1, 0}, PressCase{true, 2, 1, 0}));

TEST_P(PurgePress, APressIsJudgedByWhatTheDefendantShowsAndAnyPressLeavesItResting) {
  const PressCase c = GetParam();
  play(c.cleared);
  if (c.shows != 0) {
    next_showing(c.shows);
    run_until(61);
    ASSERT_EQ(first().state, c.shows);
  }
  const float before = bar().timevalue;
  ASSERT_EQ(tap("defendant_0"), "ok");
  EXPECT_EQ(Global::perfect, c.perfect);
  EXPECT_EQ(Global::miss, c.miss);
  EXPECT_EQ(first().state, 0);
  // A failure costs three seconds; the tap's two running frames pass either way.
  EXPECT_FLOAT_EQ(before - bar().timevalue, 2.0f + (c.miss == 1 ? 180.0f : 0.0f));
  const auto* gavel = part<mandate::hammer>("hammer").object().get_component<engine::Sprite>();
  if (c.perfect == 1) {
    const engine::Vec3 at = engine().find("defendants/defendant_0")->local_position();
    const engine::Vec3 h = engine().find("hammer")->local_position();
    EXPECT_FLOAT_EQ(h.x, at.x + 1.7f);
    EXPECT_FLOAT_EQ(h.y, at.y + 1.8f);
    EXPECT_FLOAT_EQ(h.z, -0.2f);
    EXPECT_NEAR(gavel->color.a, 1.0f - 2 * 0.013f, 1e-5f);  // faded in the press and the release ticks
    engine::Object* puff = engine().find("purge_effect");
    EXPECT_TRUE(puff->active_self());
    EXPECT_FLOAT_EQ(puff->local_position().y, at.y + 0.5f);
  } else {
    EXPECT_EQ(gavel->color.a, 0.0f);
  }
}

TEST_F(Purge, AHitDefendantKeepsItsOwnTimingAndAHitRebelDrawsAShortRest) {
  play();
  next_showing(1, 19, 29);  // loyal for 1.9 s, then 2.9 s of rest
  run_until(61);
  ASSERT_EQ(first().state, 1);
  ASSERT_EQ(tap("defendant_0"), "ok");
  ASSERT_EQ(first().state, 0);
  // Shown at 1.0 s (frame 60), the 3 s penalty aside: down until 1.0 + 1.9 + 2.9 = 5.8 s of game time.
  // The others have drawn their first showings at 4.9 s and draw nothing more before 6.9 s.
  run_until(180 + 300);
  next_showing(2, 10, 29);
  run_until(180 + 345);
  EXPECT_EQ(first().state, 0);
  run_until(180 + 350);
  ASSERT_EQ(first().state, 2);
  // A rebel hit at once rests 0.5 s after its 1.0 s showing would have ended.
  engine().random().queue_int(5);
  ASSERT_EQ(tap("defendant_0"), "ok");
  EXPECT_FLOAT_EQ(first().timeran, 0.5f);
  run_until(180 + 348 + 60 + 27);
  EXPECT_EQ(first().state, 0);
  run_until(180 + 348 + 60 + 33);
  EXPECT_NE(first().state, 0);
}

TEST_F(Purge, EveryTenSecondsOfPlayTakeATenthOffEveryShowingAndRest) {
  play();
  run_until(599);
  EXPECT_FLOAT_EQ(first().down, 0.0f);
  run_until(601);
  EXPECT_FLOAT_EQ(first().down, 0.1f);
  run_until(1801);
  for (int i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(part<defendant>("defendants/#" + std::to_string(i)).down, 0.3f) << i;
  }
  // Showings drawn from now on last 0.7 to 1.6 s.
  int seen = 0;
  int shown[9] = {};
  for (int i = 0; i < 9; ++i) shown[i] = part<defendant>("defendants/#" + std::to_string(i)).state;
  for (int f = 0; f < 480; ++f) {
    step(1);
    for (int i = 0; i < 9; ++i) {
      const defendant& d = part<defendant>("defendants/#" + std::to_string(i));
      const bool began = shown[i] == 0 && d.state != 0;
      shown[i] = d.state;
      if (!began) continue;
      ++seen;
      EXPECT_GE(d.resisttime, 0.7f - 1e-5f);
      EXPECT_LE(d.resisttime, 1.6f + 1e-5f);
      EXPECT_GE(d.timeran, 0.7f - 1e-5f);
    }
  }
  EXPECT_GT(seen, 0);
}

TEST_F(Purge, TimeOverLocksTheDefendantsAndTheBannerReturnsWithTheResult) {
  play();
  run_until(2399);
  ASSERT_TRUE(first().buttonbool);
  step(2);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(part<defendant>("defendants/#" + std::to_string(i)).buttonbool) << i;
  first().state = 2;
  ASSERT_EQ(tap("defendant_0"), "ok");
  EXPECT_EQ(Global::perfect, 0);
  EXPECT_EQ(first().state, 2);
  for (int i = 0; i < 400 && in_play(); ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
  EXPECT_EQ(Global::point, 1);
}

}  // namespace
