// The device back key in the office, the selection, the main menu and a minigame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/global.hpp"
#include "core/ui/backbutton.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/services/stand_ins.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

class BackKeyTest : public testing_support::HeadlessEngine {
 protected:
  void press_back() {
    engine().input().back_key();
    step();
  }
};

class IngameBackKeyTest : public BackKeyTest {
 protected:
  void SetUp() override {
    BackKeyTest::SetUp();
    install_game();
    engine().store().set_int("review", 1);
    engine().store().set_int("trans_0", 1);
    Global::balloonstate = -1;
    engine().scenes().load("3_ingame");
    step();
  }
};

TEST_F(IngameBackKeyTest, ClosesOnlyThePopupsThatMayBeLeft) {
  struct Case {
    int popup;
    int tutorial;
    bool applied;  // the random event's result has been applied
    int after;
  };
  const Case cases[] = {
      {3, 1, false, -1},  {0, 1, false, -1},  {19, 1, false, -1}, {3, 0, false, 3},
      {2, 1, false, 2},   {11, 1, false, 11}, {12, 1, false, 12}, {14, 1, false, 14},
      {20, 1, false, 20}, {7, 1, false, 7},   {7, 1, true, -1},
      // Stamina spent on the aide's proposal or the quiz is answered by their own buttons only; the
      // random event keeps its back key, and so does an aide's attempt not yet started.
      {9, 1, false, 9},   {13, 1, false, 13}, {4, 1, false, -1},  {6, 1, false, -1},
  };
  auto& ok = *engine().find("7_event_ran_result/ok")->get_component<mandate::ingame_balloon_x>();
  for (const Case& c : cases) {
    SCOPED_TRACE("popup " + std::to_string(c.popup) + ", tutorial " + std::to_string(c.tutorial));
    engine().store().set_int("tutorial", c.tutorial);
    Global::balloonstate = c.popup;
    step(3);
    ok.ran_bool = c.applied;
    press_back();
    EXPECT_EQ(Global::balloonstate, c.after);
    EXPECT_EQ(engine().time_scale(), c.after == -1 ? 1.0f : 0.0f);
    if (c.popup == 7 && c.after == -1) {
      EXPECT_FALSE(ok.ran_bool) << "closing clears the applied flag, as the OK button does";
    }
    EXPECT_EQ(engine().scenes().active_name(), "3_ingame");
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    step();
  }
}

TEST_F(IngameBackKeyTest, WithNoPopupLeavesForTheMainMenuOnceTheTutorialIsDone) {
  engine().store().set_int("tutorial", 0);
  press_back();
  EXPECT_EQ(engine().scenes().active_name(), "3_ingame");
  engine().store().set_int("tutorial", 1);
  press_back();
  EXPECT_EQ(engine().scenes().active_name(), "1_main");
}

// Stand-ins for the scenes, each with the back key on an object of its own.
void stub_scene(engine::Engine&, engine::Object& root) {
  engine::Object& key = root.add_child("backbutton");
  key.add_component<mandate::backbutton>();
  // The selection's unlock dialog: eighth child of the third child of the back-key object.
  for (int i = 0; i < 3; ++i) key.add_child("child_" + std::to_string(i));
  for (int i = 0; i < 8; ++i) key.child(2)->add_child("panel_" + std::to_string(i));
  key.child(2)->child(7)->set_local_position({0.0f, 0.0f, 0.5f});
}

TEST_F(BackKeyTest, SelectionClosesTheUnlockDialogFirstThenThePanelThenLeaves) {
  engine().scenes().add("1_main", stub_scene);
  load_scene("2_select", stub_scene);
  engine::Object& dialog = *engine().find("backbutton/child_2/panel_7");
  dialog.set_local_position({0.0f, 0.0f, -0.5f});
  Global::balloonstate = 1;
  engine().set_time_scale(0.0f);

  press_back();
  EXPECT_EQ(dialog.local_position().z, 0.5f);
  EXPECT_EQ(Global::balloonstate, 1);
  EXPECT_EQ(engine().time_scale(), 0.0f);

  press_back();
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(engine().scenes().active_name(), "2_select");

  press_back();
  EXPECT_EQ(engine().scenes().active_name(), "1_main");
}

TEST_F(BackKeyTest, MainMenuClosesItsPanelAndQuitsWithNoneOpen) {
  load_scene("1_main", stub_scene);
  Global::balloonstate = 1;
  press_back();
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_FALSE(engine().quit_requested());
  press_back();
  EXPECT_TRUE(engine().quit_requested());
}

// The leaderboard or achievements screen lies over everything and survives scene loads: while it is
// up, the back key closes it and reaches nothing beneath.
TEST_F(BackKeyTest, AServiceScreenTakesTheBackKeyForItself) {
  auto owned = std::make_unique<engine::StandInGameService>(engine(), engine::GameServiceSettings{});
  engine::StandInGameService& service = *owned;
  engine().set_game_service(std::move(owned));
  load_scene("1_main", stub_scene);
  for (const bool achievements : {false, true}) {
    SCOPED_TRACE(achievements ? "achievements" : "leaderboard");
    Global::balloonstate = 1;
    achievements ? service.show_achievements() : service.show_leaderboard();
    step();
    ASSERT_TRUE(service.screen_open());
    press_back();
    EXPECT_FALSE(service.screen_open());
    EXPECT_EQ(Global::balloonstate, 1) << "the panel beneath stays open";
    EXPECT_FALSE(engine().quit_requested());
  }
  press_back();
  EXPECT_EQ(Global::balloonstate, -1);
  press_back();
  EXPECT_TRUE(engine().quit_requested()) << "with the screen gone the key works as before";
}

TEST_F(BackKeyTest, MinigameIsNeitherLeftNorUnpaused) {
  load_scene("4_0_TaxUp", stub_scene);
  Global::balloonstate = 0;  // the monthly menu stays the open number during the play
  engine().set_time_scale(0.0f);
  press_back();
  EXPECT_EQ(Global::balloonstate, 0);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  Global::balloonstate = -1;
  press_back();
  EXPECT_EQ(engine().scenes().active_name(), "4_0_TaxUp");
  EXPECT_FALSE(engine().quit_requested());
}

}  // namespace
