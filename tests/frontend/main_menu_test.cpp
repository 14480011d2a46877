// The main menu: the patch note's key, the clear explanation, the buttons, the back key and the options.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "core/leaderboard.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/services/stand_ins.hpp"
#include "engine/settings.hpp"
#include "engine/store/store.hpp"
#include "engine/touch_area.hpp"
#include "frontend/main_menu/option_button.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

class MainMenuTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }
  void open_menu() {
    engine().scenes().load("1_main");
    // The switch; the patch note's start; the clear explanation one frame later; the panels' reaction.
    step(4);
  }
  engine::Store& store() { return engine().store(); }
  float x_of(const std::string& name) { return engine().find(name)->local_position().x; }
};

TEST_F(MainMenuTest, PatchNoteGivesItsKeyOnceAndStaysHiddenOnLaterVisits) {
  store().set_int("key", 1);  // the prologue's key
  open_menu();
  EXPECT_EQ(Global::balloonstate, 1);
  EXPECT_FLOAT_EQ(x_of("1_patch"), 0.0f);
  EXPECT_EQ(store().get_int("patch"), 25);

  EXPECT_EQ(tap("patch_ok"), "ok");
  EXPECT_EQ(store().get_int("key"), 2);
  EXPECT_FLOAT_EQ(x_of("1_patch"), 8.0f);
  EXPECT_EQ(Global::balloonstate, 1);  // the number stays; nothing else opens

  open_menu();
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_FLOAT_EQ(x_of("1_patch"), 8.0f);
  EXPECT_EQ(store().get_int("key"), 2);
}

TEST_F(MainMenuTest, ClearExplanationWinsOverADuePatchNoteWhoseKeyIsThenLost) {
  store().set_int("clear_explain", 1);
  open_menu();
  EXPECT_EQ(Global::balloonstate, 2);
  EXPECT_FLOAT_EQ(x_of("2_clear"), 0.0f);
  EXPECT_FLOAT_EQ(x_of("1_patch"), 8.0f);
  EXPECT_EQ(store().get_int("clear_explain"), 0);
  EXPECT_EQ(store().get_int("patch"), 25);

  EXPECT_EQ(tap("2_clear/ok"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
  open_menu();
  EXPECT_EQ(Global::balloonstate, -1);  // shown once per ending, and the patch note is not due any more
  EXPECT_EQ(store().get_int("key"), 0);
}

TEST_F(MainMenuTest, ReachingTheMenuMarksThePrologueSeenAndEndsAReplay) {
  Global::diebool = true;
  open_menu();
  EXPECT_EQ(store().get_int("prologue"), 1);
  EXPECT_FALSE(Global::diebool);
  EXPECT_EQ(engine().find("music")->get_component<engine::AudioPlayer>()->clip(), "music/menu_theme");
  EXPECT_TRUE(engine().find("music")->get_component<engine::AudioPlayer>()->is_playing());
}

TEST_F(MainMenuTest, ButtonsOpenTheSelectionTheServicePanelAndTheStorePage) {
  store().set_int("patch", 25);
  open_menu();
  EXPECT_EQ(tap("star"), "ok");
  ASSERT_EQ(device().opened_urls.size(), 1u);
  EXPECT_EQ(device().opened_urls[0], engine::Settings::load().text("store_page"));

  EXPECT_EQ(tap("GP"), "ok");
  EXPECT_EQ(Global::balloonstate, 3);
  step();
  EXPECT_FLOAT_EQ(x_of("3_GP"), 0.0f);
  EXPECT_EQ(tap("3_GP/x"), "ok");
  step();
  EXPECT_FLOAT_EQ(x_of("3_GP"), 8.0f);

  EXPECT_EQ(tap("new_game"), "ok");
  EXPECT_EQ(engine().scenes().active_name(), "2_select");
}

TEST_F(MainMenuTest, BackKeyClosesAnOpenPanelFirstAndQuitsOnlyWithNoneOpen) {
  store().set_int("patch", 25);
  open_menu();
  ASSERT_EQ(tap("GP"), "ok");
  engine().set_time_scale(0.0f);
  EXPECT_EQ(drive("back"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_FLOAT_EQ(engine().time_scale(), 1.0f);
  EXPECT_FALSE(engine().quit_requested());
  EXPECT_EQ(drive("back"), "ok");
  EXPECT_TRUE(engine().quit_requested());
}

TEST_F(MainMenuTest, ServicePanelSignsInFirstAndTheEndingAchievementIsReportedOnce) {
  auto service = std::make_unique<engine::StandInGameService>(engine(), engine::GameServiceSettings{});
  engine::StandInGameService& gs = *service;
  engine().set_game_service(std::move(service));
  store().set_int("patch", 25);
  Global::presidentnum = 4;
  store().set_int("clear_4", 2);
  open_menu();  // the menu signs the player in, and reports leader 4's dictatorship ending
  ASSERT_EQ(mandate::achievement_reports(engine()).size(), 1u);
  EXPECT_EQ(mandate::achievement_reports(engine())[0].family, "ending_Achievement");
  EXPECT_EQ(mandate::achievement_reports(engine())[0].step, 2);
  EXPECT_EQ(store().get_int("ending_Achievement_2"), 1);
  EXPECT_TRUE(gs.signed_in());

  ASSERT_EQ(tap("GP"), "ok");
  step();
  ASSERT_EQ(tap("3_GP/leaderboard"), "ok");
  EXPECT_TRUE(gs.screen_open());

  // The flag is global: the same ending by another leader reports nothing on the next visit.
  engine().scenes().load("2_select");
  step(2);
  Global::presidentnum = 9;
  store().set_int("clear_9", 2);
  open_menu();
  EXPECT_EQ(mandate::achievement_reports(engine()).size(), 1u);
}

// The option buttons live in the in-game option popup; here they stand in a scene of their own.
TEST_F(MainMenuTest, SoundSwitchFlipsTheKnobAndTheOtherOptionsOpenTheirPopups) {
  load_scene("options", [](engine::Engine&, engine::Object& root) {
    for (const char* name : {"0_sound", "1_review", "2_games", "3_credits"}) {
      auto& b = root.add_child(name);
      b.add_component<engine::TouchArea>(engine::Vec2{1, 1});
      b.add_component<mandate::option_button>();
      for (int i = 0; i < 3; ++i) b.add_child("part_" + std::to_string(i));
      b.set_local_position({0, static_cast<float>(b.sibling_index()) * 2.0f, 0});
    }
  });
  auto knob_z = [&] { return engine().find("0_sound/part_2")->local_position().z; };
  EXPECT_FLOAT_EQ(knob_z(), 0.02f);  // sound on: the knob hides behind the face
  EXPECT_EQ(tap("0_sound"), "ok");
  EXPECT_FALSE(Global::soundbool);
  EXPECT_FLOAT_EQ(knob_z(), -0.02f);
  EXPECT_EQ(tap("0_sound"), "ok");
  EXPECT_TRUE(Global::soundbool);
  EXPECT_FLOAT_EQ(knob_z(), 0.02f);

  EXPECT_EQ(tap("2_games"), "ok");
  EXPECT_EQ(Global::balloonstate, 15);
  EXPECT_EQ(tap("3_credits"), "ok");
  EXPECT_EQ(Global::balloonstate, 16);
  EXPECT_EQ(tap("1_review"), "ok");
  EXPECT_EQ(device().opened_urls.size(), 1u);
}

}  // namespace
