// The status popup: spending points on abilities and stamina, and what the office shows of them.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "turn/status/president_animator.hpp"

namespace {

using GlobalMember::Global;

// These tests drive the office scene headlessly: they tap objects by path, then check the result
// in label texts, in Global and in the store. SetUp installs the game and fixes the flags,
// abilities and stamina. Tests that spend points then call open_status, which loads the scene and
// opens the popup; the two portrait tests set a leader and load the scene themselves. Values a
// scene should pick up have to be in place before it loads.
class TurnStatusTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("trans_0", 1);
    // The expected texts such as "stamina  5" are the English ones, so the language is pinned
    // here.
    Global::language = 1;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::economic_power = 9;
    Global::charm = 2;
    Global::charisma = 7;
    Global::diplomatic_power = 2;
    Global::luck = 0;
    Global::stamina = 5.0f;
  }
  void open_status(int points) {
    Global::point = points;
    engine().store().set_int("point_0", points);
    // The popup state lives in Global and outlasts a scene load. Left at 3 by an earlier round, it
    // would let the last check pass without the tap having opened anything.
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
    ASSERT_EQ(tap("president"), "ok");
    step();
    ASSERT_EQ(Global::balloonstate, 3);
  }
};

TEST_F(TurnStatusTest, PointsRaiseAbilitiesAndStaminaByTwoTenthsHalvesToEven) {
  const struct {
    const char* row;
    float stamina;
    const char* shown;
    const char* key;
  } cases[] = {
      {"0_economic_power", 5.0f, "10", "economic_power_0"},
      {"1_charm", 5.0f, "3", "charm_0"},
      {"2_charisma", 5.0f, "8", "charisma_0"},
      {"3_diplomatic_power", 5.0f, "3", "diplomatic_power_0"},
      {"5_luck", 5.0f, "1", "luck_0"},
      {"4_stamina", 5.0f, "5.2", "stamina_0"},
      {"4_stamina", 5.05f, "5.2", "stamina_0"},  // 5.25 goes to the even 5.2
      {"4_stamina", 5.15f, "5.4", "stamina_0"},  // 5.35 goes to the even 5.4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " from stamina " + std::to_string(c.stamina));
    // The rounds share one Global, so stamina is set afresh each time. An ability row needs no
    // reset because it occurs once: charm goes from 2 to 3 and is then left alone.
    Global::stamina = c.stamina;
    // Starting with two points shows that one tap spends exactly one, leaving 1 in both Global and
    // the store.
    open_status(2);
    const std::string row = std::string("3_status/") + c.row;
    ASSERT_EQ(tap(row + "/plus"), "ok");
    EXPECT_EQ(text(row + "/value"), c.shown);
    EXPECT_EQ(Global::point, 1);
    EXPECT_EQ(engine().store().get_int("point_0"), 1);
    // Stamina is stored as a float and the abilities as whole numbers, so each is read back by its
    // own type.
    if (std::string(c.row) == "4_stamina") {
      EXPECT_FLOAT_EQ(engine().store().get_float(c.key), std::stof(c.shown));
      EXPECT_FLOAT_EQ(Global::stamina, std::stof(c.shown));
    } else {
      EXPECT_EQ(std::to_string(engine().store().get_int(c.key)), c.shown);
    }
  }
}

TEST_F(TurnStatusTest, FifthPointOnStaminaGivesASixthAction) {
  // 5.8 is where four points of 0.2 bring a stamina of 5.0. The label shows whole actions, so it
  // reads 5 until the next point makes 6.0.
  Global::stamina = 5.8f;
  open_status(1);
  EXPECT_EQ(text("stamina/text"), "stamina  5");
  ASSERT_EQ(tap("3_status/4_stamina/plus"), "ok");
  EXPECT_EQ(text("3_status/4_stamina/value"), "6");
  EXPECT_FLOAT_EQ(Global::stamina, 6.0f);
  EXPECT_EQ(text("stamina/text"), "stamina  6");
  EXPECT_FLOAT_EQ(engine().find("stamina/bar")->local_scale().x, 1.0f);
}

TEST_F(TurnStatusTest, WithoutPointsThePlusChangesNothingAndTheMarkerGoes) {
  open_status(1);
  EXPECT_TRUE(engine().find("point/marker")->active_self());
  ASSERT_EQ(tap("3_status/1_charm/plus"), "ok");
  step();
  EXPECT_FALSE(engine().find("point/marker")->active_self()) << "the last point is spent";
  // The tap still lands and returns "ok"; what must not change is charm, which stays at 2 + 1 = 3,
  // and the points, which stay at 0 rather than going negative.
  ASSERT_EQ(tap("3_status/1_charm/plus"), "ok");
  EXPECT_EQ(text("3_status/1_charm/value"), "3");
  EXPECT_EQ(Global::charm, 3);
  EXPECT_EQ(Global::point, 0);
  EXPECT_EQ(text("point/ap"), "0");
}

TEST_F(TurnStatusTest, PortraitShowsTheLeaderAndTheStoredName) {
  Global::presidentnum = 7;
  // SetUp sets this flag for leader 0, so a test with another leader sets its own; the number at
  // the end of the key is the leader's.
  engine().store().set_int("trans_7", 1);
  engine().store().set_string("president_name_7", "하스티모");
  engine().scenes().load("3_ingame");
  step(2);
  EXPECT_EQ(text("leader/name_plate/name"), "하스티모");
  engine::Object& portrait = *engine().find("leader/president");
  EXPECT_EQ(portrait.get_component<mandate::president_animator>()->get_integer("presidentnum"), 7);
  EXPECT_EQ(portrait.get_component<engine::Sprite>()->picture, "portraits/portrait_7");
}

TEST_F(TurnStatusTest, AStoredNameBeyondNineCharactersIsCutWithoutItsControls) {
  Global::presidentnum = 4;
  engine().store().set_int("trans_4", 1);
  engine().store().set_string("president_name_4", "하\r스티모" + std::string(100000, 'x'));
  engine().scenes().load("3_ingame");
  step(2);
  // The limit counts characters, not bytes: four Korean characters and five x make nine, though
  // they take 17 bytes in UTF-8. The carriage return is dropped and uses up none of the nine.
  EXPECT_EQ(text("leader/name_plate/name"), "하스티모xxxxx");
}

}  // namespace
