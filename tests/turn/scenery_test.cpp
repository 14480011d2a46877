// The office scenery: the season picture of the month and the downfall flash.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "turn/scenery/ingame_arrow.hpp"
#include "turn/scenery/sky.hpp"

namespace {

using GlobalMember::Global;

// Loads the office scene, runs it frame by frame and checks that the season picture, the downfall
// flash and the change arrow follow the global record. The store values in SetUp() are written
// before a scene is loaded. enter() then fixes the month, puts balloonstate back to -1, loads the
// scene and runs one frame. A test that wants a popup sets balloonstate after enter(), which would
// otherwise overwrite it.
class TurnSceneryTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine().store().set_int("tutorial", 1);
    engine().store().set_int("review", 1);
    engine().store().set_int("trans_0", 1);
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::stamina = 5.0f;
  }
  void enter(int month) {
    Global::month = month;
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  std::string park_picture() { return engine().find("scenery/park")->get_component<engine::Sprite>()->picture; }
};

TEST_F(TurnSceneryTest, LandscapeShowsTheSeasonOfTheMonth) {
  // The months lie at the edges of the seasons, which last three months and repeat yearly: 63
  // leaves 3 after five full years, so it shows summer as month 3 does.
  const struct {
    int month;
    const char* picture;
  } cases[] = {{1, "scenery/park_spring"},  {2, "scenery/park_spring"},  {3, "scenery/park_summer"},
               {5, "scenery/park_summer"},  {6, "scenery/park_autumn"},  {8, "scenery/park_autumn"},
               {9, "scenery/park_winter"},  {11, "scenery/park_winter"}, {12, "scenery/park_spring"},
               {60, "scenery/park_spring"}, {63, "scenery/park_summer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("month " + std::to_string(c.month));
    enter(c.month);
    step();
    EXPECT_EQ(park_picture(), c.picture);
  }
}

TEST_F(TurnSceneryTest, MonthEndTurnsTheSeason) {
  enter(5);
  step();
  ASSERT_EQ(park_picture(), "scenery/park_summer");
  Global::month = 6;
  engine().find("scenery/park")->get_component<mandate::ingame_park>()->refresh();
  EXPECT_EQ(park_picture(), "scenery/park_summer") << "the picture follows after a tiny wait";
  step();
  EXPECT_EQ(park_picture(), "scenery/park_autumn");
}

TEST_F(TurnSceneryTest, DownfallFlashRecordsTheFallAtOnceThenOpensTheDownfallPopup) {
  engine().store().set_int("die_0", 1);
  enter(14);
  Global::balloonstate = 14;
  step();  // the popup shows and its flash switches on
  EXPECT_EQ(engine().store().get_int("die_0"), 1);
  step();  // first frame of the flash
  EXPECT_EQ(engine().store().get_int("die_0"), 0) << "fallen from the first frame, even if the game is left now";
  // The zero must really be stored, so the key itself is tested too.
  EXPECT_EQ(engine().store().has("die_0"), true);
  // With the frame above this makes 129 flash frames, short of 136; the next 12 make 141, so the
  // state must have moved on by then.
  step(128);  // two flashes take 136 frames
  EXPECT_EQ(Global::balloonstate, 14);
  step(12);
  EXPECT_EQ(Global::balloonstate, 11);
}

TEST_F(TurnSceneryTest, FirstChangeArrowIsIgnoredLaterOnesRiseOrSink) {
  enter(3);
  engine::Object& arrow = *engine().find("1_popularity/arrow");
  auto& a = *arrow.get_component<mandate::ingame_arrow>();
  step(3);  // the percent label's first display asks once; the arrow stays off
  EXPECT_FALSE(arrow.active_self());
  // The direction is set before the activation because the turn is checked straight after it, with
  // no frame in between.
  a.upbool = false;
  arrow.set_active(true);
  EXPECT_TRUE(arrow.active_self());
  EXPECT_FLOAT_EQ(arrow.local_rotation().z, 180.0f);
  EXPECT_FLOAT_EQ(arrow.local_position().y, 0.3f);
  // 40 x 0.03 = 1.2, more than the whole opacity range of 1, so the arrow has time to fade and
  // switch itself off.
  step(40);  // the opacity falls by 0.03 a frame
  EXPECT_FALSE(arrow.active_self());
}

}  // namespace
