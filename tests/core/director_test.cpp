// The director in the in-game scene: event roll, review prompt, end of the term, music by popup and month.
#include <gtest/gtest.h>

#include "core/director/gm.hpp"
#include "core/global.hpp"
#include "core/ui/bs.hpp"
#include "engine/engine.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// The director's own objects only, so that nothing else of the office draws from the random source.
void director_scene(engine::Engine&, engine::Object& root) {
  // Created first because the director is given its address below.
  engine::Object& tutorial = root.add_child("tutorial");
  engine::Object& o = root.add_child("GM");
  o.add_component<engine::AudioPlayer>(mandate::GM::default_clips[0], true);
  o.add_component<mandate::bs>();
  o.add_component<mandate::GM>()._tutorial = &tutorial;
}

// Serves as the ending and as a neutral place to go, where no director runs.
void empty_scene(engine::Engine&, engine::Object&) {}

// Puts the small scene under the office's real name and drives it in game time. Tests call
// enter(), then wait() past the director's delays, and read the result from the globals, the store
// or the active scene.
class DirectorTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine().scenes().add("3_ingame", director_scene);
    engine().scenes().add("S_ending", empty_scene);
    engine().scenes().add("elsewhere", empty_scene);
    // Both flags are set so that neither the tutorial nor the review prompt interferes; the review
    // test removes its flag again.
    engine().store().set_int("tutorial", 1);
    engine().store().set_int("review", 1);
  }
  // A new visit of the office with no popup open and the month's drift still due.
  void enter(int month, int leader = 0) {
    // The globals are set before the load so that the new director sees them from its first tick.
    // The trans_ key of the leader is left to the caller, and it decides whether an event can be
    // rolled at all.
    Global::month = month;
    Global::presidentnum = leader;
    Global::balloonstate = -1;
    // A case may end with a popup open, and its time scale must not carry over into the next wait.
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  void leave() {
    engine().scenes().load("elsewhere");
    step();
  }
  // Every load builds a new director, so look it up again after enter() rather than keeping the
  // reference.
  mandate::GM& director() { return *engine().find("GM")->get_component<mandate::GM>(); }
};

TEST_F(DirectorTest, EventRollRaisesTheEventOnlyAboveTheThresholdOfMonthAndLeader) {
  struct Case {
    int month, leader, roll;
    bool event;
  };
  // An event needs a roll above the threshold. The cases fit 14 minus month / 10 in whole numbers,
  // and 2 less for leader 9: month 59 gives 14 - 5 = 9, so 10 raises an event and 9 does not;
  // month 61 with leader 9 gives 14 - 6 - 2 = 6.
  const Case cases[] = {
      {1, 0, 15, true},  {1, 0, 14, false}, {9, 0, 15, true},  {10, 0, 14, true}, {10, 0, 13, false},
      {59, 0, 10, true}, {59, 0, 9, false}, {61, 0, 9, true},  {61, 0, 8, false}, {1, 9, 13, true},
      {1, 9, 12, false}, {61, 9, 7, true},  {61, 9, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("month " + std::to_string(c.month) + ", leader " + std::to_string(c.leader) + ", roll " +
                 std::to_string(c.roll));
    // With 1 here the month's drift would count as applied and no roll would take place.
    engine().store().set_int("trans_" + std::to_string(c.leader), 0);
    enter(c.month, c.leader);
    engine().random().queue_int(c.roll);
    wait(5.0);
    EXPECT_EQ(Global::balloonstate, -1) << "no roll before 5.1 s";
    wait(0.2);
    // An empty queue proves that the roll was made, so a case without an event failed the
    // threshold and was not simply skipped.
    EXPECT_EQ(engine().random().queued(), 0u);
    EXPECT_EQ(Global::balloonstate, c.event ? 4 : -1);
  }
}

TEST_F(DirectorTest, AppliedDriftMeansNoEventAndNoEndOfTerm) {
  struct Case {
    int trans, month;
    const char* scene;
  };
  // Only month 60 with the drift still due ends the term. The same month with trans_ at 1 stays in
  // the office, and so does month 61, where the roll of 0 lies below every threshold.
  const Case cases[] = {{1, 60, "3_ingame"}, {0, 60, "S_ending"}, {0, 61, "3_ingame"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("trans_ " + std::to_string(c.trans) + ", month " + std::to_string(c.month));
    engine().store().set_int("trans_3", c.trans);
    enter(c.month, 3);
    engine().random().queue_int(0);  // month 61: no event either
    wait(6.0);
    EXPECT_EQ(engine().scenes().active_name(), c.scene);
    EXPECT_EQ(Global::balloonstate, -1);
    leave();
    engine().random().seed(7);
  }
}

TEST_F(DirectorTest, ReviewPromptAtTheTenthVisitThatLastsFiveSeconds) {
  engine::Store& store = engine().store();
  store.remove("review");
  // The stored 8 becomes 9 on the next counted visit, and the visit after that is the tenth.
  store.set_int("reviewnum", 8);
  store.set_int("trans_0", 1);  // no event roll in the way

  enter(5);
  wait(4.9);
  leave();
  EXPECT_EQ(store.get_int("reviewnum"), 8) << "a visit left before 5 s is not counted";

  enter(5);
  wait(5.2);
  EXPECT_EQ(store.get_int("reviewnum"), 9);
  EXPECT_EQ(Global::balloonstate, -1);
  leave();

  enter(5);
  wait(5.2);
  // With 9 stored, this visit raises the prompt and sets "review" to 1. That flag, not the count,
  // is what stops later prompts, since the count stays at 9.
  EXPECT_EQ(Global::balloonstate, 18);
  EXPECT_EQ(store.get_int("review"), 1);
  EXPECT_EQ(store.get_int("reviewnum"), 9) << "the count itself is not written again";
  leave();

  enter(5);
  wait(5.2);
  EXPECT_EQ(Global::balloonstate, -1) << "raised only once";
}

TEST_F(DirectorTest, PitchOfTheMonthFollowsTheSeasons) {
  // The month is taken modulo 12 and grouped by threes: 0 to 2 give 1.0, 3 to 5 give 0.9, 6 to 8
  // give 0.85 and 9 to 11 give 0.8. So 27 leaves 3 and plays at 0.9, and 71 leaves 11 and plays at
  // 0.8.
  const std::pair<int, float> cases[] = {{0, 1.0f},  {1, 1.0f},   {2, 1.0f},  {3, 0.9f},  {5, 0.9f},
                                         {6, 0.85f}, {8, 0.85f},  {9, 0.8f},  {11, 0.8f}, {12, 1.0f},
                                         {27, 0.9f}, {42, 0.85f}, {60, 1.0f}, {71, 0.8f}};
  for (const auto& [month, pitch] : cases) EXPECT_FLOAT_EQ(mandate::month_pitch(month), pitch) << month;
}

TEST_F(DirectorTest, MusicFollowsThePopupAndTheMonth) {
  engine().store().set_int("trans_0", 1);
  // 16 modulo 12 is 4, the second season, hence the 0.9 whenever the main theme plays below.
  enter(16);
  step();  // its first active tick
  // The reference stays valid because this test loads the office only once.
  engine::AudioPlayer& music = *director().audiosource;
  EXPECT_FLOAT_EQ(music.pitch(), 0.9f) << "the month's pitch on first activation";
  EXPECT_TRUE(music.is_playing());

  struct Step {
    int popup;
    bool guard;
    const char* clip;
    float pitch;
    bool loop, paused;
  };
  // The order matters, as each row starts from the music the row before left. Closing goes back to
  // the main theme after popup 4 or 11 but not after 3. Popup 14 keeps the clip and pauses it, and
  // 11 resumes it; the downfall theme is the only one that does not loop.
  const Step steps[] = {
      {4, false, "music/event_theme", 1.0f, true, false},
      {-1, false, "music/main_theme", 0.9f, true, false},
      {6, true, "music/guard_theme", 1.0f, true, false},
      {3, false, "music/guard_theme", 1.0f, true, false},   // any other number changes nothing
      {-1, false, "music/guard_theme", 1.0f, true, false},  // and neither does closing it
      {6, false, "music/secretary_theme", 1.0f, true, false},
      {11, false, "music/downfall_theme", 1.0f, false, false},
      {14, false, "music/downfall_theme", 1.0f, false, true},
      {11, false, "music/downfall_theme", 1.0f, false, false},
      {-1, false, "music/main_theme", 0.9f, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("popup " + std::to_string(s.popup));
    // Set before the popup number, because for popup 6 this flag chooses between the guard and the
    // secretary theme.
    Global::guard_bool = s.guard;
    Global::balloonstate = s.popup;
    step();
    EXPECT_EQ(music.clip(), s.clip);
    EXPECT_FLOAT_EQ(music.pitch(), s.pitch);
    EXPECT_EQ(music.loop(), s.loop);
    EXPECT_EQ(music.paused(), s.paused);
  }

  Global::month = 21;  // the month end moved on into the last season of the year
  // Called directly with no step after it, so clip and pitch must change within the call: 21
  // modulo 12 is 9, which gives 0.8.
  director().set_month_music();
  EXPECT_EQ(music.clip(), "music/main_theme");
  EXPECT_FLOAT_EQ(music.pitch(), 0.8f);
  EXPECT_TRUE(music.is_playing());
}

class IngameDirectorTest : public testing_support::HeadlessEngine {};

TEST_F(IngameDirectorTest, FinishedTutorialSwitchesTheOverlayOff) {
  install_game();
  // The finished state comes first, so the second pass also shows that a fresh load has the
  // overlay on again.
  for (int done : {1, 0}) {
    engine().store().set_int("tutorial", done);
    Global::balloonstate = -1;
    engine().scenes().load("3_ingame");
    step();
    EXPECT_EQ(engine().scene_root().find_child("tutorial")->active_self(), done == 0);
  }
}

}  // namespace
