// The foreign visit: dealing the maps, the gauge's good window, presses judged at the plane's
// destination, the flight to an unvisited one, the seventh press and the next map, and time over.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/foreign_visit/visit.hpp"
#include "minigames/frame/judgement.hpp"
#include "minigames/frame/time_bar.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::airplane;
using mandate::kDestinationPlaces;
using mandate::visit_gauge;
using mandate::visit_point;

class ForeignVisit : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::presidentnum = 3;
    Global::minigamenum = 7;
    Global::balloonstate = -1;
  }
  // Loads the scene (queue the map and the plane's destination first) and runs its first tick.
  void load() {
    engine().scenes().load("4_7_Foreign_visit");
    step(2);
  }
  void until_play() {
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
    ASSERT_EQ(engine().time_scale(), 1.0f);
  }
  void play(int map, int destination) {
    engine().random().queue_int(map);
    engine().random().queue_int(destination);
    load();
    until_play();
  }
  airplane& plane() { return part<airplane>("airplane"); }
  visit_gauge& gauge() { return part<visit_gauge>("visit_gauge"); }
  mandate::visit_button& button() { return part<mandate::visit_button>("visit_button"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  engine::Object& point(int i) { return obj("points/visit_point_" + std::to_string(i)); }
  std::string point_picture(int i) { return point(i).get_component<engine::Sprite>()->picture; }
  int reports() const { return Global::perfect + Global::miss; }
  void press() { ASSERT_EQ(drive("press visit_button"), "ok"); }
  // Steps until the gauge is in its good window (swelling from empty, at most a cycle).
  void until_good() {
    for (int i = 0; i < 70 && gauge().s < mandate::kGoodFill; ++i) step(1);
    ASSERT_GE(gauge().s, mandate::kGoodFill);
  }
  void until_landed() {
    for (int i = 0; i < 400 && plane().flying(); ++i) step(1);
    ASSERT_FALSE(plane().flying());
  }
};

TEST_F(ForeignVisit, AMapIsDealtWithItsSevenDestinationsAndThePlaneOnARandomOne) {
  engine().random().queue_int(2);
  engine().random().queue_int(4);
  load();
  EXPECT_EQ(Global::mapnum, 2);
  EXPECT_EQ(obj("map_select").get_component<engine::Sprite>()->picture, "foreign_visit/map_2");
  for (int i = 0; i < 7; ++i) {
    const engine::Vec3 at = point(i).local_position();
    EXPECT_FLOAT_EQ(at.x, kDestinationPlaces[2][static_cast<std::size_t>(i)].x) << i;
    EXPECT_NEAR(at.y, kDestinationPlaces[2][static_cast<std::size_t>(i)].y, 0.01f) << i;
    EXPECT_FLOAT_EQ(at.z, -0.05f);
    EXPECT_EQ(point_picture(i), "foreign_visit/point");
    EXPECT_EQ(point(i).get_component<visit_point>()->obnum, i);
    EXPECT_EQ(plane().point[static_cast<std::size_t>(i)].z, i == 4 ? -1.0f : static_cast<float>(i)) << i;
  }
  EXPECT_EQ(obj("airplane").local_position(), (engine::Vec3{1.29f, 2.59f, -0.2f}));
  EXPECT_EQ(plane().countdown, 7);
  // The destinations bob 0.002 a frame even while the intro holds the play, and turn after 61 frames.
  const float y0 = part<visit_point>("visit_point_0").y;
  step(60);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_NEAR(part<visit_point>("visit_point_0").y, y0 + 60 * 0.002f, 1e-4f);
  EXPECT_TRUE(part<visit_point>("visit_point_0").updownbool);
  step(1);
  EXPECT_NEAR(part<visit_point>("visit_point_0").y, y0 + 61 * 0.002f, 1e-4f);
  EXPECT_FALSE(part<visit_point>("visit_point_0").updownbool);
  step(1);
  EXPECT_NEAR(part<visit_point>("visit_point_0").y, y0 + 60 * 0.002f, 1e-4f);
}

TEST_F(ForeignVisit, TheGaugeSwellsFor28FramesShrinksFor37AndIsGoodFor7AndOnlyRunsInPlay) {
  engine().random().queue_int(0);
  engine().random().queue_int(0);
  load();
  step(30);
  EXPECT_EQ(gauge().s, 0.0f);  // still before "go"
  until_play();
  int good = 0;
  int peak = -1;
  for (int f = 1; f <= 65; ++f) {
    step(1);
    if (gauge().s >= mandate::kGoodFill) ++good;
    if (gauge().s == 1.0f && peak < 0) peak = f;
  }
  EXPECT_EQ(peak, 28);
  EXPECT_EQ(good, 7);
  EXPECT_EQ(gauge().s, 0.0f);
  EXPECT_TRUE(gauge().bigbool);
  EXPECT_FLOAT_EQ(obj("visit_gauge").local_position().x, -2.8f);
  step(10);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const float s = gauge().s;
  step(100);
  EXPECT_EQ(gauge().s, s);
  EXPECT_FLOAT_EQ(obj("visit_gauge").local_scale().x, s);
  EXPECT_FLOAT_EQ(obj("visit_gauge").local_position().x, s * 2.8f - 2.8f);
}

TEST_F(ForeignVisit, APressInTheGoodWindowIsASuccessAtThePlanesDestinationAndItFliesToAnUnvisitedOne) {
  play(1, 3);
  until_good();
  const float s = gauge().s;
  // The first draw is the destination the plane stands on: drawn again until one is free.
  engine().random().queue_int(3);
  engine().random().queue_int(5);
  press();
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(point_picture(3), "foreign_visit/point_good");
  EXPECT_EQ(gauge().s, s);  // stopped
  EXPECT_EQ(plane().visitran, 5);
  EXPECT_EQ(plane().point[5].z, -1.0f);
  // From (2.61, 0.63) to (-2.61, -0.03): heading about 187 degrees, the picture turned by it minus 135.
  const double ang = std::atan2(-0.03 - 0.63, -2.61 - 2.61) * 180.0 / 3.14159265358979;
  EXPECT_NEAR(plane().ang, ang, 1e-3);
  EXPECT_NEAR(obj("airplane").local_rotation().z, ang - 135.0, 1e-3);
  const engine::Vec3 judged_at = point(3).local_position();
  step(5);
  EXPECT_EQ(point(3).local_position(), judged_at);  // a judged destination no longer bobs

  // Presses while it flies do nothing; the flight and the gauge stand still while paused.
  press();
  EXPECT_EQ(reports(), 1);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const engine::Vec3 at = obj("airplane").local_position();
  step(120);
  EXPECT_EQ(obj("airplane").local_position(), at);
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(180);
  until_landed();
  // 5.26 units at 0.07 a frame: it lands within 0.05 of the target and gets ready again.
  EXPECT_NEAR(obj("airplane").local_position().x, -2.61f, 0.12f);
  EXPECT_TRUE(button().gobool);
  EXPECT_EQ(gauge().s, 0.0f);
  EXPECT_TRUE(gauge().bigbool);
  EXPECT_EQ(plane().countdown, 6);
}

TEST_F(ForeignVisit, APressOutsideTheGoodWindowIsAFailureThatCostsThreeSeconds) {
  play(0, 6);
  // Past the top: the gauge shrinks below the window.
  until_good();
  for (int i = 0; i < 40 && gauge().s >= mandate::kGoodFill; ++i) step(1);
  ASSERT_LT(gauge().s, mandate::kGoodFill);
  ASSERT_FALSE(gauge().bigbool);
  const float left = bar().timevalue;
  engine().random().queue_int(0);
  press();
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(Global::perfect, 0);
  EXPECT_EQ(point_picture(6), "foreign_visit/point_bad");
  EXPECT_FLOAT_EQ(bar().timevalue, left - 1.0f - 180.0f);
  EXPECT_EQ(plane().visitran, 0);
  EXPECT_TRUE(plane().flying());
}

TEST_F(ForeignVisit, TheSeventhPressJudgesTheLastDestinationFliesNowhereAndANewMapFollowsASecondLater) {
  play(3, 0);
  for (int visit = 1; visit <= 6; ++visit) {
    until_good();
    engine().random().queue_int(visit);
    press();
    until_landed();
  }
  EXPECT_EQ(Global::perfect, 6);
  EXPECT_EQ(plane().visitran, 6);
  until_good();
  const engine::Vec3 at = obj("airplane").local_position();
  // The same map is drawn again first: it is refused.
  engine().random().queue_int(3);
  engine().random().queue_int(1);
  engine().random().queue_int(2);
  press();
  EXPECT_EQ(Global::perfect, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(point_picture(i), "foreign_visit/point_good") << i;
  EXPECT_EQ(plane().countdown, 0);
  EXPECT_FALSE(plane().flying());
  step(58);
  press();
  EXPECT_EQ(reports(), 7);
  EXPECT_EQ(obj("airplane").local_position(), at);
  EXPECT_EQ(Global::mapnum, 3);
  step(1);
  EXPECT_EQ(Global::mapnum, 1);
  EXPECT_EQ(obj("map_select").get_component<engine::Sprite>()->picture, "foreign_visit/map_1");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(point_picture(i), "foreign_visit/point") << i;
  EXPECT_EQ(obj("airplane").local_position(), (engine::Vec3{-0.90f, -1.80f, -0.2f}));
  EXPECT_EQ(plane().countdown, 7);
  EXPECT_TRUE(button().gobool);
  EXPECT_EQ(gauge().s, 0.0f);
  // The plane's next press judges its new destination.
  until_good();
  engine().random().queue_int(0);
  press();
  EXPECT_EQ(point_picture(2), "foreign_visit/point_good");
}

TEST_F(ForeignVisit, TimeOverLocksTheGoButtonAndTheBannerReturnsWithTheResult) {
  play(0, 0);
  step(2401);
  EXPECT_FALSE(button().buttonbool);
  ASSERT_TRUE(button().gobool);
  press();
  EXPECT_EQ(reports(), 0);
  for (int i = 0; i < 300 && engine().scenes().active_name() == "4_7_Foreign_visit"; ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
