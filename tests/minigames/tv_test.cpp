// The television appearance: the beat clock on the music's grid, notes judged at the centre by the two
// buttons, passing notes, the cleared-leader beat, the ring and rainbow, time over and the banner.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/tv/tv.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::note;

class Tv : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 6;
    Global::presidentnum = 8;
    Global::balloonstate = -1;
  }
  void play() {
    engine().scenes().load("4_6_Tv");
    step(1);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
  }
  mandate::notemanager& clock() { return part<mandate::notemanager>("notemanager"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  engine::Object& note_obj(int i) { return *obj("notemanager").child(static_cast<std::size_t>(i)); }
  // Steps to the first beat, sending note 0 from side `moveran` with emotion `emotion`.
  void first_note(int moveran, int emotion) {
    step(27);
    ASSERT_FALSE(note_obj(0).active_self());
    engine().random().queue_int(moveran);
    engine().random().queue_int(emotion);
    step(1);
    ASSERT_TRUE(note_obj(0).active_self());
    clock().notecreate = 10;  // no notes off the pattern from here on
  }
  void press(const char* button) { ASSERT_EQ(drive(std::string("press ") + button), "ok"); }
  int reports() { return Global::perfect + Global::miss; }
};

TEST_F(Tv, BeatsFallOnTheMusicsGridSlowUpToBeat65ThenFast) {
  play();
  // Beat n of the slow part falls on the first frame at or after n x 0.4549268 s of play, each fast
  // beat 0.2274634 s after the last (the wait after beat 64 is still slow); checked just before and at each.
  struct Due {
    int beat;
    int frame;
  };
  const Due dues[] = {{1, 28}, {2, 55}, {7, 192}, {64, 1747}, {65, 1775}, {66, 1788}, {67, 1802}};
  for (int i = 0; i < 10; ++i) part<note>("note_" + std::to_string(i)).notebool = false;  // no time lost
  int frame = 0;
  for (const Due& d : dues) {
    SCOPED_TRACE(d.beat);
    clock().notecreate = 10;
    step(d.frame - 1 - frame);
    EXPECT_EQ(clock().beat, d.beat - 1);
    step(1);
    EXPECT_EQ(clock().beat, d.beat);
    frame = d.frame;
  }
  EXPECT_EQ(engine().find("mini_bgm")->get_component<engine::AudioPlayer>()->clip(), "music/tv_theme");
}

TEST_F(Tv, PatternBeatsAlwaysBringANoteOthersOnlyWhenTheDrawBeatsTheThreshold) {
  play();
  first_note(0, 1);  // beat 1 is in the slow pattern
  // Beat 2 is not: a draw of 7 against notecreate 7 brings nothing, 8 brings a note.
  clock().notecreate = 7;
  step(26);
  engine().random().queue_int(7);
  step(1);
  EXPECT_EQ(clock().beat, 2);
  EXPECT_EQ(clock().noteran, 7);
  EXPECT_FALSE(note_obj(1).active_self());
  step(26);
  engine().random().queue_int(8);
  step(1);
  EXPECT_EQ(clock().beat, 3);
  EXPECT_TRUE(note_obj(1).active_self());
  EXPECT_TRUE(mandate::notemanager::pattern_beat(29, true));
  EXPECT_FALSE(mandate::notemanager::pattern_beat(29, false));
  EXPECT_TRUE(mandate::notemanager::pattern_beat(26, false));
}

TEST_F(Tv, APressJudgesTheNoteStrictlyWithinHalfAUnitOfTheCentre) {
  play();
  first_note(1, 0);  // from the right, tears
  const note& n = part<note>("note_0");
  EXPECT_EQ(n.x, 4.5f);
  EXPECT_EQ(note_obj(0).get_component<engine::Sprite>()->picture, "tv/note_tears");
  step(79);  // x 0.55: too far
  press("tearbutton");
  EXPECT_EQ(reports(), 0);
  EXPECT_TRUE(note_obj(0).active_self());
  step(1);  // x 0.45 after the press tick's move
  press("tearbutton");
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_FALSE(note_obj(0).active_self());
  EXPECT_EQ(note_obj(0).local_position().x, -4.5f);
  EXPECT_EQ(part<mandate::TV_president>("president").num, 1);
  EXPECT_FLOAT_EQ(part<mandate::TV_ring>("TV_ring").a, 1.0f);
  step(59);
  EXPECT_EQ(part<mandate::TV_president>("president").num, 1);
  step(1);
  EXPECT_EQ(part<mandate::TV_president>("president").num, 0);
}

TEST_F(Tv, AWrongPressRemovesTheNoteAndCountsOnceAndAPassingNoteCostsTime) {
  play();
  first_note(0, 1);  // from the left, laughter
  step(85);          // x about -0.25: in the window
  const float left = bar().timevalue;
  press("tearbutton");
  EXPECT_EQ(Global::miss, 1);
  EXPECT_FALSE(note_obj(0).active_self());
  EXPECT_FLOAT_EQ(bar().timevalue, left - 1.0f - 180.0f);
  EXPECT_EQ(part<mandate::TV_president>("president").num, 0);
  // Beat 8 of the pattern sends the next note; left alone it passes the centre 0.2 beyond it.
  while (!note_obj(0).active_self()) step(1);
  clock().notecreate = 10;
  const int misses = Global::miss;
  int frames = 0;
  while (note_obj(0).active_self() && frames < 200) {
    step(1);
    ++frames;
  }
  EXPECT_EQ(Global::miss, misses + 1);
  EXPECT_GE(frames, 94);
  EXPECT_LE(frames, 95);
}

TEST_F(Tv, WithTwoNotesNearTheCentreThePressJudgesTheFirstInChildOrder) {
  play();
  for (int i : {0, 1}) {
    engine().random().queue_int(0);
    engine().random().queue_int(i);  // note 0 tears, note 1 laughter
    note_obj(i).set_active(true);
  }
  auto& first = part<note>("note_0");
  auto& second = part<note>("note_1");
  first.x = 0.4f;
  second.x = 0.0f;
  note_obj(0).set_local_position({0.4f, first.y, -0.1f});
  note_obj(1).set_local_position({0.0f, second.y, -0.1f});
  press("laughbutton");  // note 1 is the laughing one, but note 0 comes first
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(Global::perfect, 0);
  EXPECT_FALSE(note_obj(0).active_self());
  EXPECT_TRUE(note_obj(1).active_self());
}

TEST_F(Tv, ALeaderWithAFinishedTermPlaysTheFastBeatAndNeverGetsTheRelief) {
  struct Case {
    bool cleared;
    int first_beat_frame;
    int notecreate_at_30s;
  };
  for (const Case c : {Case{false, 28, 5}, Case{true, 14, 4}}) {
    SCOPED_TRACE(c.cleared);
    if (c.cleared) engine().store().set_int("clear_8", 1);
    play();
    step(c.first_beat_frame - 1);
    EXPECT_EQ(clock().beat, 0);
    step(1);
    EXPECT_EQ(clock().beat, 1);
    for (int s = 0; s < 30 * 60 - c.first_beat_frame; ++s) {
      step(1);
      bar().timevalue = 2400.0f;  // keep the play going whatever passes
    }
    EXPECT_EQ(clock().notecreate, c.notecreate_at_30s);
  }
}

TEST_F(Tv, TheRingTakesTheRainbowsColourOfTheMomentAndTheRainbowTurnsEvery51Frames) {
  play();
  auto& circle = part<mandate::circlecolor>("circlecolor");
  circle.colornum = 0;
  circle.R = 255.0f;
  circle.G = 0.0f;
  circle.B = 0.0f;
  step(51);
  EXPECT_EQ(circle.colornum, 1);
  EXPECT_EQ(circle.G, 255.0f);
  step(51);
  EXPECT_EQ(circle.colornum, 2);
  EXPECT_EQ(circle.R, 0.0f);
  step(204);
  EXPECT_EQ(circle.colornum, 0);
  EXPECT_EQ((engine::Vec3{circle.R, circle.G, circle.B}), (engine::Vec3{255.0f, 0.0f, 0.0f}));
  step(10);  // G 50
  auto& ring = part<mandate::TV_ring>("TV_ring");
  ring.go();
  EXPECT_FLOAT_EQ(ring.G, 50.0f / 255.0f);
  step(19);
  EXPECT_GT(ring.a, 0.0f);
  EXPECT_NEAR(ring.s, 0.5f + 19 * 0.06f, 1e-4f);
  step(1);
  EXPECT_EQ(ring.a, 0.0f);
  EXPECT_EQ(obj("TV_ring").get_component<engine::Sprite>()->color.a, 0.0f);
}

TEST_F(Tv, TimeOverLocksNotesAndButtonsAndTheBannerReturnsWithTheResult) {
  play();
  while (bar().timevalue > 0.0f) step(1);
  step(1);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(part<note>("note_" + std::to_string(i)).notebool) << i;
  EXPECT_FALSE(part<mandate::TV_button>("tearbutton").buttonbool);
  EXPECT_FALSE(part<mandate::TV_button>("laughbutton").buttonbool);
  const int before = reports();
  for (int n = 0; n < 400 && engine().scenes().active_name() == "4_6_Tv"; ++n) {
    if (n % 7 == 0) press("tearbutton");
    step(1);
    EXPECT_EQ(reports(), before);
  }
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
