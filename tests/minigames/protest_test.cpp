// The protest: the crowd's bands and their half-second judgement, the drift and its speed-ups, the
// nudge buttons, the narrower bands of a leader with a finished term, and time over.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/protest/protest.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::Protest_people;

class Protest : public testing_support::HeadlessEngine {
 protected:
  static constexpr int kLeader = 6;

  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::presidentnum = kLeader;
    Global::minigamenum = 8;
    Global::balloonstate = -1;
  }
  // Loads the scene (queue the first speed and direction first) and runs the intro.
  void play(bool cleared = false) {
    if (cleared) engine().store().set_int("clear_" + std::to_string(kLeader), 2);
    engine().scenes().load("4_8_Protest");
    step(2);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
    ASSERT_EQ(engine().time_scale(), 1.0f);
  }
  Protest_people& crowd() { return part<Protest_people>("Protest_people"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  engine::Color tint(const std::string& path) { return obj(path).get_component<engine::Sprite>()->color; }
  // Runs `ticks` ticks with the crowd held at height `y`.
  void hold(float y, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      crowd().y = y;
      crowd().speed = 0.0f;
      step(1);
    }
  }
  // Running frames played so far (while nothing cost time).
  float elapsed() { return 2400.0f - bar().timevalue; }
  // Steps until `frames` running frames have been played, the crowd kept on the centre line if asked.
  void run_until(int frames, bool centred = false) {
    for (int i = 0; i < 5000 && elapsed() < static_cast<float>(frames); ++i) {
      if (centred) crowd().y = 0.0f;
      step(1);
    }
  }
  bool in_play() { return engine().scenes().active_name() == "4_8_Protest"; }
};

struct BandCase {
  bool cleared;
  float y;
  int band;
};

class ProtestBands : public Protest, public testing::WithParamInterface<BandCase> {};

// Green below 0.625 (0.4 after a finished term), yellow below 1.25 (0.8), red beyond; up or down.
INSTANTIATE_TEST_SUITE_P(Thresholds, ProtestBands,
                         testing::Values(BandCase{false, 0.0f, 0}, BandCase{false, 0.62f, 0},
                                         BandCase{false, -0.62f, 0}, BandCase{false, 0.625f, 1},
                                         BandCase{false, -1.24f, 1}, BandCase{false, 1.25f, 2},
                                         BandCase{false, -1.25f, 2}, BandCase{true, 0.39f, 0},
                                         BandCase{true, -0.4f, 1}, BandCase{true, 0.79f, 1},
                                         BandCase{true, 0.8f, 2}, BandCase{true, -0.6f, 1}));

TEST_P(ProtestBands, TheBandDecidesEachHalfSecondsJudgementAndColoursTheMarkerAndTheLines) {
  const BandCase c = GetParam();
  static constexpr engine::Color kColour[] = {{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
  play(c.cleared);
  hold(c.y, 30);  // one judgement in any thirty running frames
  EXPECT_EQ(crowd().color, c.band);
  EXPECT_EQ(Global::perfect, c.band == 0 ? 1 : 0);
  EXPECT_EQ(Global::miss, c.band == 2 ? 1 : 0);
  EXPECT_FLOAT_EQ(elapsed(), 30.0f + (c.band == 2 ? 180.0f : 0.0f));
  for (const char* piece : {"Protest_people/marker", "Center/Center_line_0", "Center/Center_line_1"}) {
    EXPECT_EQ(tint(piece).r, kColour[c.band].r) << piece;
    EXPECT_EQ(tint(piece).g, kColour[c.band].g) << piece;
    EXPECT_EQ(tint(piece).b, kColour[c.band].b) << piece;
  }
  EXPECT_EQ(obj("Center/Center_line_0").local_scale().y, c.cleared ? 1.0f : 1.5f);
  EXPECT_EQ(obj("Center/Center_line_1").local_scale().y, c.cleared ? 1.0f : 1.5f);
}

TEST_F(Protest, ACrowdKeptInTheGreenScoresEveryHalfSecondAndFeverStartsAfterFiveSeconds) {
  play();
  hold(0.0f, 299);
  EXPECT_EQ(Global::perfect, 9);
  EXPECT_FALSE(Global::feverbool);
  hold(0.0f, 1);
  EXPECT_EQ(Global::perfect, 10);
  EXPECT_TRUE(Global::feverbool);
  EXPECT_EQ(Global::fever, 1);
  for (int i = 0; i < 2500 && in_play() && bar().timevalue > 0.0f; ++i) hold(0.0f, 1);
  hold(0.0f, 40);
  EXPECT_EQ(Global::perfect, 80);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(Global::combo, 80);
  EXPECT_EQ(Global::fever, 71);
}

TEST_F(Protest, TheYellowBandNeitherScoresNorBreaksTheRun) {
  play();
  hold(0.1f, 90);
  ASSERT_EQ(Global::perfect_max, 3);
  hold(-1.0f, 300);
  EXPECT_EQ(Global::perfect, 3);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(Global::perfect_max, 3);
  hold(0.1f, 30);
  EXPECT_EQ(Global::perfect_max, 4);
  EXPECT_EQ(Global::combo, 4);
}

TEST_F(Protest, ACrowdLeftFarAwayFailsEveryHalfSecondAndEndsThePlayQuickly) {
  play();
  // Each failure costs 30 running frames and 180 more: the twelfth, at frame 360, empties the bar.
  int ticks = 0;
  while (in_play() && bar().timevalue > 0.0f && ticks < 2400) {
    hold(2.0f, 1);
    ++ticks;
  }
  EXPECT_EQ(Global::miss, 12);
  EXPECT_EQ(Global::perfect, 0);
  EXPECT_EQ(ticks, 360);
  hold(2.0f, 60);
  EXPECT_EQ(Global::miss, 12);
  for (int i = 0; i < 300 && in_play(); ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

TEST_F(Protest, TheCrowdDriftsOnlyInPlayTakesANewDriftEveryTwoSecondsAndSpeedsUpEveryTen) {
  engine().random().queue_int(50);  // 0.005 a frame
  engine().random().queue_int(1);   // downwards
  play();
  EXPECT_FLOAT_EQ(crowd().speed, 0.005f);
  EXPECT_EQ(crowd().sign, -1.0f);
  EXPECT_EQ(crowd().y, 0.0f);
  step(100);
  EXPECT_NEAR(crowd().y, -0.005f * elapsed(), 1e-4f);
  EXPECT_NEAR(obj("Protest_people").local_position().y, crowd().y, 1e-6f);

  engine().random().queue_int(80);
  engine().random().queue_int(0);
  run_until(119);
  EXPECT_FLOAT_EQ(crowd().speed, 0.005f);
  run_until(120);
  EXPECT_FLOAT_EQ(crowd().speed, 0.008f);
  EXPECT_EQ(crowd().sign, 1.0f);

  // The factor grows every ten seconds and applies from the next new drift.
  run_until(599, true);
  EXPECT_FLOAT_EQ(crowd().speedupvalue, 1.0f);
  run_until(600, true);
  EXPECT_FLOAT_EQ(crowd().speedupvalue, 1.2f);
  engine().random().queue_int(50);
  engine().random().queue_int(0);
  run_until(720, true);
  EXPECT_FLOAT_EQ(crowd().speed, 0.006f);
  run_until(1200, true);
  EXPECT_FLOAT_EQ(crowd().speedupvalue, 1.4f);
  run_until(1800, true);
  EXPECT_FLOAT_EQ(crowd().speedupvalue, 1.6f);
  EXPECT_EQ(Global::miss, 0);

  // Nothing drifts while paused.
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const float paused_at = crowd().y;
  step(200);
  EXPECT_EQ(crowd().y, paused_at);
}

TEST_F(Protest, TheButtonsNudgeTheCrowdAlsoAfterTimeOverWhenNothingIsJudged) {
  play();
  hold(0.0f, 1);
  crowd().speed = 0.0f;
  ASSERT_EQ(drive("press button_up"), "ok");
  EXPECT_FLOAT_EQ(crowd().y, 0.15f);
  ASSERT_EQ(drive("press button_down"), "ok");
  ASSERT_EQ(drive("press button_down"), "ok");
  EXPECT_FLOAT_EQ(crowd().y, -0.15f);
  for (int i = 0; i < 2500 && bar().timevalue > 0.0f; ++i) hold(0.0f, 1);
  hold(0.0f, 1);
  EXPECT_FALSE(crowd().peoplebool);
  const int judged = Global::perfect + Global::miss;
  crowd().speed = 0.0f;
  ASSERT_EQ(drive("press button_up"), "ok");
  EXPECT_FLOAT_EQ(crowd().y, 0.15f);
  hold(2.0f, 40);
  EXPECT_EQ(Global::perfect + Global::miss, judged);
}

}  // namespace
