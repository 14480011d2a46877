// The lobbying: half-second ticks while the button is held, being caught by the camera or the
// onlooker, the onlooker's climb, peek, watch and retreat, a fresh start unwatched, and time over.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/lobby/lobby.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::agent;
using mandate::culprit;

// Fixture that plays the lobbying scene headless. The watcher flags live in Global, so tests set
// them directly to choose whether a hold is watched.
class Lobby : public testing_support::HeadlessEngine {
 protected:
  static constexpr int kLeader = 4;

  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::presidentnum = kLeader;
    Global::minigamenum = 10;
    // These two start values let the time-over test see that the banner sets the result popup to 2
    // and the points to 1.
    Global::balloonstate = -1;
    Global::point = 0;
  }
  // Runs through the intro until game time moves, giving up after 1000 frames. A failed assertion
  // in here leaves only this helper, not the calling test.
  void play() {
    engine().scenes().load("4_10_Lobby");
    step(2);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
    ASSERT_EQ(engine().time_scale(), 1.0f);
  }
  agent& agent_at(int i) { return part<agent>("agents/agent_" + std::to_string(i)); }
  culprit& onlooker() { return part<culprit>("culprit"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  // Goes by the scene name, so it stays true after time over until the banner has loaded the next
  // scene.
  bool in_play() { return engine().scenes().active_name() == "4_10_Lobby"; }
};

TEST_F(Lobby, UnwatchedHoldingEarnsOneSuccessEveryHalfSecondAndAShortHoldNothing) {
  play();
  ASSERT_EQ(drive("press lobbybutton"), "ok");
  EXPECT_TRUE(agent_at(0).passing());
  EXPECT_TRUE(agent_at(1).passing());
  // Just short of the 30-step tick. The 40 idle steps after the release would expose a tick that
  // ran on without the touch.
  step(28);
  ASSERT_EQ(drive("release lobbybutton"), "ok");
  EXPECT_FALSE(agent_at(0).passing());
  step(40);
  EXPECT_EQ(Global::perfect, 0);

  ASSERT_EQ(drive("press lobbybutton"), "ok");
  // The second hold needs its full 30 steps: had the 28 from the first been kept, a success would
  // already show here.
  step(29);
  EXPECT_EQ(Global::perfect, 0);
  step(1);
  EXPECT_EQ(Global::perfect, 1);
  step(60);
  EXPECT_EQ(Global::perfect, 3);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(Global::combo, 3);
  ASSERT_EQ(drive("release lobbybutton"), "ok");
}

// The parameter picks the watcher: true raises the camera through its component, false sets the
// onlooker's flag directly.
class LobbyCaught : public Lobby, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(ByWatcher, LobbyCaught, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Camera" : "Onlooker"; });

TEST_P(LobbyCaught, ATickWhileWatchedStopsBothAgentsAndCostsTwoFailuresAndSixSeconds) {
  play();
  if (GetParam()) {
    part<mandate::cctv>("cctv").cctvtrue();
  } else {
    Global::culpritbool = true;
  }
  const float before = bar().timevalue;
  ASSERT_EQ(drive("press lobbybutton"), "ok");
  step(29);
  EXPECT_EQ(Global::miss, 0);
  step(1);
  EXPECT_EQ(Global::miss, 2);
  EXPECT_EQ(Global::perfect, 0);
  // Two failures at 180 frames each make 360; the other 31 are the 30 steps plus one frame that
  // passes with the press.
  EXPECT_FLOAT_EQ(before - bar().timevalue, 31.0f + 360.0f);
  EXPECT_FALSE(agent_at(0).passing());
  EXPECT_FALSE(agent_at(1).passing());
  const engine::Object* mark = engine().find("11_Lobby/OxAni");
  EXPECT_EQ(mark->get_component<engine::Sprite>()->picture, "welfare/mark_x");
  EXPECT_LT(mark->local_position().z, 0.0f);

  // Still held and no longer watched: nothing passes until a new touch.
  Global::cctvbool = false;
  Global::culpritbool = false;
  // Time for three ticks with the button still down, so being caught must have ended the hold
  // itself.
  step(90);
  EXPECT_EQ(Global::miss, 2);
  EXPECT_EQ(Global::perfect, 0);
  ASSERT_EQ(drive("release lobbybutton"), "ok");
  ASSERT_EQ(drive("press lobbybutton"), "ok");
  step(30);
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(Global::miss, 2);
}

TEST_F(Lobby, APlayStartsUnwatchedAndTheOnlookerWatchesOnlyAtFullHeight) {
  // Both flags are left raised as if by an earlier play; loading the scene has to clear them.
  Global::culpritbool = true;
  Global::cctvbool = true;
  // Draws are used in the order queued, so both must be in place before the scene runs.
  engine().random().queue_int(2);  // a 2 s peek
  engine().random().queue_int(4);  // then 4 s hidden
  play();
  EXPECT_FALSE(Global::culpritbool);
  EXPECT_FALSE(Global::cctvbool);
  // Frames at which each stage began, counted from "go".
  int climb = -1, peek = -1, rise = -1, watch = -1, leave = -1, hidden = -1;
  // Each stage keeps the first frame it was seen on, and one never reached stays -1 and fails
  // below. State 0 is also the starting state, so it counts as hidden only after the retreat has
  // begun.
  for (int f = 0; f < 1200 && hidden < 0; ++f) {
    step(1);
    const culprit& c = onlooker();
    if (climb < 0 && c.state == 1) climb = f;
    if (peek < 0 && c.state == 1 && c.y == 1.0f) peek = f;
    if (rise < 0 && c.state == 2) rise = f;
    if (watch < 0 && Global::culpritbool) watch = f;
    if (leave < 0 && c.state == 3) leave = f;
    if (leave >= 0 && c.state == 0) hidden = f;
    // Covers waiting, climbing, peeking and the rise up to 1.5: the flag must stay down through
    // all of them.
    if (c.state < 2 || (c.state == 2 && c.y < 1.5f)) {
      EXPECT_FALSE(Global::culpritbool) << f;
    }
    const engine::Vec3 p = engine().find("culprit")->local_position();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.z, 0.05f);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
  // At 60 frames a second the first wait is 3 s and the drawn peek 120 frames. The rise from 1.0
  // to 1.5 in 50 frames is 0.01 a frame, the same pace as 1.5 down in 150.
  EXPECT_NEAR(climb, 180, 2);
  EXPECT_NEAR(peek - climb, 100, 2);
  EXPECT_NEAR(rise - peek, 120, 2);
  EXPECT_NEAR(watch - rise, 50, 2);
  EXPECT_NEAR(leave - watch, 144, 2);
  EXPECT_NEAR(hidden - leave, 150, 2);
  EXPECT_FLOAT_EQ(onlooker().waittime, 4.0f);

  // Paused, the onlooker stands still.
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const int state = onlooker().state;
  // Longer than the 4 s (240 frame) wait just drawn, so an onlooker still running would have
  // started to climb.
  step(600);
  EXPECT_EQ(onlooker().state, state);
}

TEST_F(Lobby, TimeOverStopsTheTicksCountingAndTheBannerReturnsWithTheResult) {
  play();
  for (int i = 0; i < 2500 && bar().timevalue > 0.0f; ++i) step(1);
  // The agents are locked on the frame after the bar reaches zero, not on the same one.
  step(1);
  EXPECT_FALSE(agent_at(0).buttonbool);
  EXPECT_FALSE(agent_at(1).buttonbool);
  // The watchers may have been up when time ran out; lowering both flags leaves the lock as the
  // only thing that can keep the tick from counting.
  Global::cctvbool = false;
  Global::culpritbool = false;
  ASSERT_EQ(drive("press lobbybutton"), "ok");
  // A press still sets the agent passing after time over; only the reports stop.
  EXPECT_TRUE(agent_at(0).passing());
  step(40);
  EXPECT_EQ(Global::perfect + Global::miss, 0);
  for (int i = 0; i < 400 && in_play(); ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
  EXPECT_EQ(Global::point, 1);
}

}  // namespace
