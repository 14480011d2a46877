// The state dinner: O/X judged against the dish in front of the leader, eating leaves the remains, the
// row moving on one place a press (and jumping when pressed mid-glide), re-entry with a new food, the
// same play for a leader with a finished term, time over and the closing banner.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/dinner/dinner.hpp"
#include "minigames/frame/time_bar.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::food;

class Dinner : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 11;
    Global::presidentnum = 4;
    Global::balloonstate = -1;
  }
  // Loads the scene with the four dishes' foods drawn as given, and steps to "go".
  void play(int f0, int f1, int f2, int f3) {
    for (int f : {f0, f1, f2, f3}) engine().random().queue_int(f);
    engine().scenes().load("4_11_Dinner");
    step(1);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
  }
  food& dish(int k) { return part<food>("food_" + std::to_string(k)); }
  mandate::foodmanager& row() { return part<mandate::foodmanager>("foodmanager"); }
  mandate::dinner_president& leader() { return part<mandate::dinner_president>("president"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  void press(const char* button) { ASSERT_EQ(drive(std::string("press ") + button), "ok"); }
  engine::Vec3 at(int k) { return engine().find("food_" + std::to_string(k))->local_position(); }
  std::string shown(int k) { return engine().find("food_" + std::to_string(k))->get_component<engine::Sprite>()->picture; }
};

TEST_F(Dinner, DishesStartAtTheirPlacesWithTheDrawnFoods) {
  play(3, 8, 15, 0);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(dish(k).state, k);
    const engine::Vec2 p = mandate::kDinnerPlaces[static_cast<std::size_t>(k)];
    EXPECT_EQ(at(k), (engine::Vec3{p.x, p.y, -1.5f}));
  }
  EXPECT_EQ(dish(1).foodnum, 8);
  EXPECT_EQ(shown(2), "dinner/food_15");
  EXPECT_EQ(row().childnum, 2);
  EXPECT_EQ(engine().find("buttons")->parent()->child(5)->name(), "buttons");
}

// Each answer on the dish in front of the leader: success or failure, eating, remains, penalty.
TEST_F(Dinner, AnswersAreJudgedByTheDishsFoodNumberModuloTwo) {
  struct Case {
    const char* button;
    int front;
    bool success;
    int mood;       // the leader's "state" right after the press
    int left_food;  // the dish's food afterwards
  };
  const Case cases[] = {
      {"O_button", 6, true, 2, 7},     // an edible dish is eaten, the remains stay
      {"X_button", 6, false, 1, 6},    // sending food back is wrong
      {"O_button", 7, false, 1, 7},    // the remains cannot be eaten
      {"X_button", 7, true, 0, 7},     // letting the remains pass is right, nothing eaten
      {"O_button", 0, true, 2, 1},
      {"X_button", 15, true, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on " + std::to_string(c.front));
    play(0, 0, c.front, 0);
    const float time_before = bar().timevalue;
    press(c.button);
    EXPECT_EQ(row().foodnum, std::string(c.button) == "O_button" ? 0 : 1);
    EXPECT_EQ(Global::perfect, c.success ? 1 : 0);
    EXPECT_EQ(Global::miss, c.success ? 0 : 1);
    EXPECT_EQ(leader().state(), c.mood);
    EXPECT_EQ(dish(2).foodnum, c.left_food);
    EXPECT_EQ(shown(2), mandate::food_picture(c.left_food));
    EXPECT_NEAR(bar().timevalue, time_before - (c.success ? 0.0f : 180.0f), 2.0f);
    EXPECT_EQ(row().childnum, 1);
    // The mood lasts 0.3 s.
    step(17);
    EXPECT_EQ(leader().state(), c.mood);
    step(2);
    EXPECT_EQ(leader().state(), 0);
  }
}

TEST_F(Dinner, TheRowGlidesOnePlaceInStepsOfPointThreeAndTheNextDishComesToTheFront) {
  play(2, 4, 1, 3);
  press("X_button");  // dish 2 holds remains: a success, and everyone moves on
  for (int k = 0; k < 4; ++k) EXPECT_EQ(dish(k).state, k + 1) << k;
  // Place 2 to 3 is 3.1241 units: 10.41 steps, so 11 frames of gliding; the last one overshoots.
  // The first step is taken in the frame of the press.
  const double moves = std::hypot(2.8, 0.8) / 0.3;
  EXPECT_NEAR(dish(2).moves, moves - 1.0, 1e-6);
  step(30);
  EXPECT_LE(dish(2).moves, 0.0);
  EXPECT_NEAR(at(2).x, -2.8f - 2.8f / moves * (std::ceil(moves) - moves), 1e-3f);
  EXPECT_NEAR(at(1).x, 0.0f, 0.1f);
  EXPECT_EQ(row().childnum, 1);
  // The dish now in front is dish 1 (food 4): O eats it.
  press("O_button");
  EXPECT_EQ(Global::perfect, 2);
  EXPECT_EQ(dish(1).foodnum, 5);
  EXPECT_EQ(row().childnum, 0);
}

TEST_F(Dinner, PressMidGlideJumpsToThePlaceAndTheOldGlideDoublesThePace) {
  play(2, 4, 1, 3);
  press("X_button");
  step(3);
  press("X_button");  // dish 1 (food 4, edible) sent back: a failure
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(dish(2).state, 4);
  // Dish 2 jumped to place 3 and, with both glides stepping it, moves two steps a frame.
  const double moves = std::hypot(2.6, 1.2) / 0.3;
  EXPECT_NEAR(at(2).x, -2.8f - 2 * 2.6f / moves, 1e-3f);
  step(1);
  EXPECT_NEAR(at(2).x, -2.8f - 4 * 2.6f / moves, 1e-3f);
  EXPECT_NEAR(dish(2).moves, moves - 4.0, 1e-6);
}

TEST_F(Dinner, ADishLeavingPlaceFourReentersOnTheRightWithANewFood) {
  play(0, 0, 0, 9);
  engine().random().queue_int(12);
  press("O_button");  // dish 3 leaves place 3 for place 4
  step(30);
  engine().random().queue_int(12);
  press("O_button");  // dish 3 at place 4 comes back at place 0 with a new food
  EXPECT_EQ(dish(3).state, 1);
  EXPECT_EQ(dish(3).foodnum, 12);
  EXPECT_EQ(shown(3), "dinner/food_12");
  EXPECT_GT(at(3).x, 5.0f);  // one step in from the entry on the right
}

TEST_F(Dinner, ALeaderWithAFinishedTermPlaysTheSameDinner) {
  engine().store().set_int(mandate::keys::clear(4), 1);
  play(0, 0, 8, 0);
  EXPECT_EQ(bar().timevalue, 2400.0f);
  press("O_button");
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(part<mandate::PictureAnimator>("president").get_integer("presidentnum"), 4);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(dish(k).speed, 0.3) << k;
}

TEST_F(Dinner, TimeOverLocksBothButtonsAndTheBannerReturnsWithTheResult) {
  play(0, 0, 8, 0);
  while (bar().timevalue > 0.0f) step(1);
  step(1);
  EXPECT_FALSE(part<mandate::dinner_button>("O_button").buttonbool);
  EXPECT_FALSE(part<mandate::dinner_button>("X_button").buttonbool);
  const int before = Global::perfect + Global::miss;
  for (int n = 0; n < 400 && engine().scenes().active_name() == "4_11_Dinner"; ++n) {
    if (n % 7 == 0) press("O_button");
    step(1);
    EXPECT_EQ(Global::perfect + Global::miss, before);
  }
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
