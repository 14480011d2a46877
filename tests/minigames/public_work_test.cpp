// The public works minigame: every press a success, every fifth press a dig step down the six layers,
// the stone bursts, and the ten-second play ending in the closing banner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/public_work/public_work.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

class PublicWork : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 3;
    Global::presidentnum = 4;
    Global::balloonstate = -1;
    engine().scenes().load("4_3_Public_work");
    step(1);
    for (int n = 0; n < 1000 && engine().time_scale() != 1.0f; ++n) step(1);
  }
  void press(int times) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(tap("downbutton"), "ok");
  }
  int layer_picture(int layer) { return obj("ground/#" + std::to_string(layer)).get_component<mandate::ground>()->spritenum; }
  float drill_y() { return obj("4_Public_work/drill").local_position().y; }
  bool dug_through_shown() { return obj("rocks/#3").active_self(); }
};

TEST(PublicWorkSteps, EveryFifthPressDigsThirtyPressesALayer) {
  struct Case {
    int n, layer, picture;
  };
  const Case cases[] = {{5, 0, 1},   {29, 0, 5},  {30, 0, 6},  {34, 0, 6},   {35, 1, 1},   {64, 1, 6},
                        {65, 2, 1},  {95, 3, 1},  {125, 4, 1}, {155, 5, 1},  {180, 5, 6},  {184, 5, 6},
                        {185, -1, 6}, {4, -1, 6}};
  for (const Case& c : cases) {
    const mandate::DigStep s = mandate::dig_step(c.n);
    EXPECT_EQ(s.layer, c.layer) << c.n;
    if (c.layer >= 0) {
      EXPECT_EQ(s.picture, c.picture) << c.n;
    }
  }
}

TEST_F(PublicWork, PressesCountAsSuccessesAndSinkTheDrillALayerPerThirty) {
  const float top = drill_y();
  press(4);
  EXPECT_EQ(Global::downnum, 4);
  EXPECT_EQ(Global::perfect, 4);
  EXPECT_FLOAT_EQ(drill_y(), top);  // nothing on screen yet
  EXPECT_EQ(layer_picture(0), 0);
  press(1);
  EXPECT_EQ(layer_picture(0), 1);
  EXPECT_FLOAT_EQ(drill_y(), top - 0.2f);
  EXPECT_EQ(obj("ground/#0").get_component<engine::Sprite>()->picture, "public_work/layer_0_1");
  press(10);  // pictures 2 and 3: 0.1, then 0.3
  EXPECT_NEAR(drill_y(), top - 0.6f, 1e-5f);
  EXPECT_FALSE(dug_through_shown());
  press(15);  // 30: the top layer is gone, the drill stays and the dust shows
  EXPECT_EQ(layer_picture(0), 6);
  EXPECT_EQ(obj("ground/#0").get_component<engine::Sprite>()->color.a, 0.0f);
  EXPECT_NEAR(drill_y(), top - 1.0f, 1e-5f);
  EXPECT_TRUE(dug_through_shown());
  press(5);
  EXPECT_EQ(layer_picture(1), 1);
  EXPECT_NEAR(drill_y(), top - 1.2f, 1e-5f);
  // No failure can happen: fever came with the tenth press and lasts.
  EXPECT_EQ(Global::miss, 0);
  EXPECT_TRUE(Global::feverbool);
  EXPECT_EQ(Global::fever, 35 - 9);
  EXPECT_EQ(Global::combo, 35);
}

TEST_F(PublicWork, PastTheBottomEveryFifthPressShowsDustAndStonesButDigsNoFurther) {
  Global::downnum = 179;
  press(1);  // 180: the last layer is gone
  const float bottom = drill_y();
  EXPECT_EQ(layer_picture(5), 6);
  obj("rocks/#3").set_active(false);
  Global::downnum = 184;
  press(1);
  EXPECT_TRUE(dug_through_shown());
  EXPECT_FLOAT_EQ(drill_y(), bottom);
  EXPECT_EQ(layer_picture(5), 6);
  EXPECT_EQ(layer_picture(4), 0);  // untouched by the jump of the counter
}

TEST_F(PublicWork, StonesBurstFromTheBitFadeAndHideTheirGroupAndAFourthBurstShowsNothingNew) {
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(obj("rocks/#" + std::to_string(i)).active_self());
  // The first stone's draws: picture 3, velocity (-10, 14) x 0.5, spin -50 x 0.5.
  for (int v : {3, -10, 14, -50}) engine().random().queue_int(v);
  const float tip = drill_y() - 1.3f;
  Global::downnum = 4;
  ASSERT_EQ(drive("press downbutton"), "ok");
  engine::Object& first = obj("burst_0/stone");
  EXPECT_TRUE(obj("rocks/#0").active_self());
  EXPECT_EQ(first.get_component<engine::Sprite>()->picture, "public_work/stone_3");
  auto& s = *first.get_component<mandate::stone>();
  EXPECT_FLOAT_EQ(s.y, tip - 0.2f);  // the drill had already sunk 0.2
  EXPECT_EQ(first.get_component<engine::Body2D>()->velocity.x, -5.0f);
  EXPECT_FLOAT_EQ(s.rotationran, -25.0f);
  ASSERT_EQ(drive("release downbutton"), "ok");
  Global::downnum = 9;
  press(1);
  EXPECT_TRUE(obj("rocks/#1").active_self());
  for (int v : {0, 0, 14, 0}) engine().random().queue_int(v);  // the third burst's first stone rises at 7
  Global::downnum = 14;
  press(1);
  EXPECT_TRUE(obj("rocks/#2").active_self());
  const engine::Body2D& rising = *obj("burst_2/stone").get_component<engine::Body2D>();
  for (int v : {0, 0, 14, 0}) engine().random().queue_int(v);
  Global::downnum = 19;
  press(1);  // all three still flying: nothing is launched again, gravity goes on slowing the stone
  EXPECT_LT(rising.velocity.y, 7.0f - 9.81f * 3.0f / 60.0f);
  // 0.5 s after its burst a stone fades by 0.025 a frame and its group hides below 0.
  step(30 + 41);
  EXPECT_FALSE(obj("rocks/#0").active_self());
}

TEST_F(PublicWork, TenSecondsOfPlayLockTheButtonAndTheBannerReturnsWithTheResult) {
  const int points = Global::point;
  step(602);
  press(1);
  EXPECT_FALSE(obj("downbutton").get_component<mandate::downbutton>()->buttonbool);
  EXPECT_EQ(Global::perfect, 0);  // the press came after time over
  for (int n = 0; n < 400 && engine().scenes().active_name() != "S_ingame_loading"; ++n) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
  EXPECT_EQ(Global::point, points + 1);
  EXPECT_EQ(engine().store().get_int(mandate::keys::point(4), -1), points + 1);
}

}  // namespace
