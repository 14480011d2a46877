// The minigame frame through the tax increase scene: reports, fever, time bar, pause, time over, banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/frame/frame_builder.hpp"
#include "tests/minigames/minigame_fixture.hpp"

namespace {

using GlobalMember::Global;
using minigame_testing::TaxUpScene;

class MinigameFrame : public TaxUpScene {};

// A sequence of reports ('S' success, 'F' failure) and the counters it must leave.
struct ReportCase {
  std::string reports;
  int perfect, miss, combo, perfect_max;
};

TEST_F(MinigameFrame, ReportsKeepSuccessesFailuresLongestRunAndCurrentRun) {
  const std::vector<ReportCase> cases = {
      {"", 0, 0, 0, 0},         {"F", 0, 1, 0, 0},        {"SSS", 3, 0, 3, 3},       {"SSFS", 3, 1, 2, 1},
      {"SSSFSSSS", 7, 1, 4, 4}, {"SSSSFSFF", 5, 3, 4, 0}, {"FSSFSSSFS", 6, 3, 3, 1},
  };
  for (const auto& c : cases) {
    Global::perfect = Global::miss = Global::combo = Global::perfect_max = 99;  // a stale play
    load();
    until_play();
    for (char r : c.reports) r == 'S' ? links().report_success() : links().report_failure();
    EXPECT_EQ(Global::perfect, c.perfect) << c.reports;
    EXPECT_EQ(Global::miss, c.miss) << c.reports;
    EXPECT_EQ(Global::combo, c.combo) << c.reports;
    EXPECT_EQ(Global::perfect_max, c.perfect_max) << c.reports;
    EXPECT_EQ(part<mandate::Combo>("Combo").combonum, c.perfect_max) << c.reports;
  }
}

TEST_F(MinigameFrame, FeverStartsWithTheTenthSuccessInARowAndEndsWithTheNextFailure) {
  Global::feverbool = true;
  Global::fever = 7;  // left from an earlier play
  load();
  EXPECT_FALSE(Global::feverbool);
  EXPECT_EQ(Global::fever, 0);
  until_play();
  engine::Object& flame = obj("fever");
  engine::Object* title = engine().find_all("minigame_fever_title").front();
  links().report_failure();  // a failure while fever is off changes nothing of fever
  for (int i = 0; i < 9; ++i) links().report_success();
  EXPECT_FALSE(Global::feverbool);
  EXPECT_EQ(Global::fever, 0);
  EXPECT_FALSE(flame.active_self());
  EXPECT_FALSE(title->active_self());
  links().report_success();  // the tenth
  EXPECT_TRUE(Global::feverbool);
  EXPECT_EQ(Global::fever, 1);
  EXPECT_TRUE(flame.active_self());
  EXPECT_TRUE(title->active_self());
  links().report_success();
  EXPECT_EQ(Global::fever, 2);
  for (int i = 0; i < 10; ++i) links().report_success();  // past twenty: fever goes on, no restart
  EXPECT_EQ(Global::fever, 12);
  links().report_failure();
  EXPECT_FALSE(Global::feverbool);
  EXPECT_FALSE(flame.active_self());
  EXPECT_EQ(Global::fever, 12);
  for (int i = 0; i < 9; ++i) links().report_success();
  EXPECT_FALSE(Global::feverbool);
  EXPECT_EQ(Global::fever, 12);
  links().report_success();
  EXPECT_TRUE(Global::feverbool);
  EXPECT_EQ(Global::fever, 13);
  // The title swells, holds half a second and fades away by itself.
  step(120);
  EXPECT_FALSE(title->active_self());
}

// A bare frame around a root of any name, for the limits of the other minigames.
void build_frame_only(engine::Engine& e, engine::Object& scene_root, const std::string& root_name) {
  auto& root = scene_root.add_child(root_name);
  mandate::FrameBuilder(e, scene_root, root).finish();
}

TEST_F(MinigameFrame, TimeBarCountsFortySecondsOrTenInPublicWorksAndOnlyWhilePlaying) {
  struct Limit {
    std::string root;
    int minigamenum;
    int frames;
  };
  for (const Limit& c :
       {Limit{"1_TaxUp", 0, 2400}, Limit{"4_Public_work", 3, 600}, Limit{"12_Dinner", 11, 2400}}) {
    Global::minigamenum = c.minigamenum;
    load_scene("frame_" + c.root,
               [&](engine::Engine& e, engine::Object& r) { build_frame_only(e, r, c.root); });
    EXPECT_EQ(bar().time * 60, c.frames) << c.root;
    step(60);  // the frozen intro does not count
    EXPECT_EQ(bar().timevalue, static_cast<float>(c.frames)) << c.root;
    until_play();
    EXPECT_EQ(bar().timevalue, static_cast<float>(c.frames)) << c.root;
    auto& banner = obj("gameover");
    step(c.frames / 2);
    EXPECT_FLOAT_EQ(obj("MiniGameTimebar").local_scale().x, 0.5f) << c.root;
    EXPECT_FLOAT_EQ(obj("MiniGameTimebar").local_position().x, -1.5f) << c.root;
    step(c.frames - c.frames / 2);
    EXPECT_EQ(bar().timevalue, 0.0f) << c.root;
    EXPECT_EQ(banner.local_position().y, -8.0f) << c.root << ": still playing at zero";
    step(1);
    EXPECT_GT(banner.local_position().y, -8.0f) << c.root << ": the banner rises";
    EXPECT_EQ(obj("MiniGameTimebar").local_scale().x, 0.0f) << c.root;
  }
}

TEST_F(MinigameFrame, AFailureWithThreeSecondsOrLessLeftEndsThePlayOnTheNextFrame) {
  load();
  until_play();
  step(2400 - 180);
  ASSERT_EQ(bar().timevalue, 180.0f);
  links().report_failure();
  links().timeminus();
  EXPECT_TRUE(part<mandate::stamp>("stamp_pig").stampbool);
  step(1);
  EXPECT_FALSE(part<mandate::stamp>("stamp_pig").stampbool);
  EXPECT_GT(obj("gameover").local_position().y, -8.0f);
}

TEST_F(MinigameFrame, TimeOverLocksTheStampsAndStopsTheCountdown) {
  for (bool cleared : {false, true}) {
    // With a finished term the countdown runs by itself: it must stop at time over too.
    if (cleared) engine().store().set_int("clear_4", 1);
    load();
    until_play();
    for (int i = 0; i < 2500 && obj("gameover").local_position().y == -8.0f; ++i) step(1);
    ASSERT_GT(obj("gameover").local_position().y, -8.0f);
    for (const char* s : {"stamp_pig", "stamp_rabbit", "stamp_cat"}) {
      EXPECT_FALSE(part<mandate::stamp>(s).stampbool) << s << (cleared ? " cleared" : "");
    }
    EXPECT_FALSE(root().child(10)->active_self());
    const int perfect = Global::perfect, miss = Global::miss;
    if (!cleared) stamp(front_animal(Global::stampednum));
    step(100);
    EXPECT_EQ(Global::perfect, perfect);
    EXPECT_EQ(Global::miss, miss);
  }
}

TEST_F(MinigameFrame, PauseStandsGameTimeStillAndResumesAfterAThreeStepCountdown) {
  load();
  // The back key does nothing while the intro balloon is up.
  engine().input().back_key();
  step(1);
  EXPECT_FALSE(obj("pause").active_self());
  until_play();
  // Approve a form, then pause before its 0.2 s beat is over: the beat stands still.
  for (int slot = 0; slot < 3; ++slot) stamp(front_animal(slot));
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_TRUE(obj("pause").active_self());
  const float left = bar().timevalue;
  step(300);
  EXPECT_EQ(bar().timevalue, left);
  EXPECT_EQ(Global::documentnum, 0);
  EXPECT_EQ(tap("stamp_pig"), "covered by pause");
  EXPECT_EQ(Global::perfect, 3);
  engine().input().back_key();  // already paused: nothing more happens
  step(1);
  EXPECT_EQ(part<mandate::mini_pause>("mini_pause").frame, 0);
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(179);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_TRUE(obj("pause").active_self());
  EXPECT_EQ(bar().timevalue, left);
  step(1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_FALSE(obj("pause").active_self());
  step(20);
  EXPECT_EQ(Global::documentnum, 1);
  EXPECT_LT(bar().timevalue, left);
  // In play the back key pauses; once the time is over it does nothing.
  engine().input().back_key();
  step(1);
  EXPECT_TRUE(obj("pause").active_self());
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(180);
  step(static_cast<long>(bar().timevalue) + 1);
  ASSERT_EQ(bar().timevalue, 0.0f);
  engine().input().back_key();
  step(1);
  EXPECT_FALSE(obj("pause").active_self());
  EXPECT_EQ(engine().time_scale(), 1.0f);
}

TEST_F(MinigameFrame, NoMinigameTakesATouchBeforeGo) {
  // Each minigame's scene and a piece that takes touches in play.
  struct Piece {
    int minigamenum;
    std::string scene;
    std::string piece;
  };
  const std::vector<Piece> pieces = {
      {0, "4_0_TaxUp", "stamp_pig"},
      {1, "4_1_TaxDown", "documents/document_0"},
      {2, "4_2_Welfare", "button_welloff"},
      {3, "4_3_Public_work", "downbutton"},
      {4, "4_4_Media_manipulation", "picture_4"},
      {5, "4_5_News_conference", "news_button"},
      {6, "4_6_Tv", "laughbutton"},
      {7, "4_7_Foreign_visit", "visit_button"},
      {8, "4_8_Protest", "button_up"},
      {9, "4_9_Purge", "defendant_4"},
      {10, "4_10_Lobby", "lobbybutton"},
      {11, "4_11_Dinner", "O_button"},
  };
  for (const Piece& c : pieces) {
    Global::minigamenum = c.minigamenum;
    engine().scenes().load(c.scene);
    step(1);
    ASSERT_EQ(engine().scenes().active_name(), c.scene);
    const float full = bar().timevalue;
    // Early in the intro (balloon still rising) and late (the go light showing).
    for (int ticks : {4, 115}) {
      step(ticks);
      ASSERT_EQ(engine().time_scale(), 0.0f) << c.scene << " +" << ticks;
      EXPECT_EQ(tap(c.piece), "covered by miniballoon/intro_guard") << c.scene << " +" << ticks;
    }
    step(1);
    EXPECT_EQ(Global::perfect, 0) << c.scene;
    EXPECT_EQ(Global::miss, 0) << c.scene;
    EXPECT_EQ(bar().timevalue, full) << c.scene;
    // The on-screen pause button stays in front of the guard.
    EXPECT_EQ(drive("touchables").rfind("mini_pausebutton", 0), 0u) << c.scene;
    until_play();
    EXPECT_EQ(tap(c.piece), "ok") << c.scene << ": in play the piece takes touches";
  }
}

TEST_F(MinigameFrame, APauseTakenDuringTheIntroHoldsThePlayUntilTheResumeCountdownEnds) {
  load();
  step(10);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  step(300);  // "go" comes and goes behind the overlay
  EXPECT_FALSE(obj("miniballoon").active_self());
  EXPECT_TRUE(obj("pause").active_self());
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_EQ(bar().timevalue, 2400.0f);
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(180);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_FALSE(obj("pause").active_self());
  step(10);
  EXPECT_LT(bar().timevalue, 2400.0f);
}

TEST_F(MinigameFrame, ClosingBannerOpensTheResultThenResetsTheMonthAndReturnsInAMoment) {
  auto& store = engine().store();
  store.set_int("trans_4", 1);
  store.set_int("using_stamina_4", 2);
  store.set_int("point_4", 3);
  Global::point = 3;
  Global::using_stamina = 2;
  Global::balloonstate = -1;
  load();
  until_play();
  step(2401);
  int ticks = 0;
  while (Global::balloonstate != 2 && ticks < 200) {
    step(1);
    ++ticks;
  }
  ASSERT_EQ(Global::balloonstate, 2);
  // The result is chosen first; the record and the keys change a second later, with the load.
  EXPECT_EQ(store.get_int("trans_4"), 1);
  EXPECT_EQ(Global::point, 3);
  step(59);
  EXPECT_EQ(engine().scenes().active_name(), "4_0_TaxUp");
  step(1);
  EXPECT_EQ(store.get_int("trans_4"), 0);
  EXPECT_EQ(store.get_int("using_stamina_4"), 0);
  EXPECT_EQ(Global::using_stamina, 0);
  EXPECT_EQ(Global::point, 4);
  EXPECT_EQ(store.get_int("point_4"), 4);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

TEST_F(MinigameFrame, BannerOfTheHearingsAndTheAppointmentRunsAtOnceAndOpensNoPopup) {
  struct Case {
    std::string parent;
    float time_scale;
    int popup;
  };
  for (const Case& c : {Case{"hearings", 1.0f, -1}, Case{"appoint", 1.0f, -1}, Case{"1_TaxUp", 0.0f, 2}}) {
    Global::balloonstate = 5;
    Global::point = 0;
    load_scene("banner_" + c.parent, [&](engine::Engine&, engine::Object& r) {
      auto& banner = r.add_child(c.parent).add_child("gameover");
      banner.set_local_position({0.0f, -8.0f, -2.0f});
      banner.add_component<mandate::gameover>();
    });
    EXPECT_EQ(engine().time_scale(), c.time_scale) << c.parent;
    engine().set_time_scale(1.0f);
    part<mandate::gameover>("gameover").go();
    step(200);
    EXPECT_EQ(Global::balloonstate, c.popup) << c.parent;
    EXPECT_EQ(Global::point, 1) << c.parent;
    EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading") << c.parent;
  }
}

}  // namespace
