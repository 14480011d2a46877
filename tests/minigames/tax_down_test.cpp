// The tax cut: swipes judged by the arrows' colours, the flight and its pause, the cleared-leader
// shuffle, and the end of the play through the closing banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/numbers.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/tax_down/document.hpp"
#include "tests/minigames/minigame_fixture.hpp"

namespace {

using GlobalMember::Global;
using mandate::document_1;

class TaxDown : public minigame_testing::TaxUpScene {
 protected:
  void SetUp() override {
    TaxUpScene::SetUp();
    Global::minigamenum = 1;
    Global::balloonstate = -1;
  }
  // Loads "4_1_TaxDown" and runs the intro; queue the two documents' colours first.
  void play() {
    engine().scenes().load("4_1_TaxDown");
    step(1);
    until_play();
  }
  engine::Object& doc(int n) { return obj("documents/document_" + std::to_string(n)); }
  document_1& doc_part(int n) { return *doc(n).get_component<document_1>(); }
  int patch(int n) { return doc(n).child(0)->get_component<mandate::document_color>()->colornum; }
  std::string mark_picture() { return obj("OX_1").get_component<engine::Sprite>()->picture; }
  // A swipe on the document in front, played through the driver: press at its centre, slide `d` in
  // one tick, release there (three ticks in all).
  void swipe(engine::Vec2 d) {
    const engine::Vec2 from = {0.0f, -2.0f};
    ASSERT_EQ(drive("drag " + engine::float_text(from.x) + " " + engine::float_text(from.y) + " " +
                    engine::float_text(from.x + d.x) + " " + engine::float_text(from.y + d.y) + " 1"),
              "ok");
  }
  static engine::Vec2 towards(int direction) {
    static constexpr std::array<engine::Vec2, 5> kWay = {{{0, 0}, {0, 2.5f}, {-2.5f, 0}, {2.5f, 0}, {0, -2.5f}}};
    return kWay[static_cast<std::size_t>(direction)];
  }
  // Steps until document `n` is back behind the other one.
  void until_landed(int n) {
    for (int i = 0; i < 60 && doc_part(n).flying(); ++i) step(1);
  }
  std::array<int, 8> arrow_colours() {
    std::array<int, 8> c{};
    for (std::size_t i = 0; i < 8; ++i)
      c[i] = obj("document_arrow_manager").child(i)->get_component<mandate::document_arrow>()->colornum;
    return c;
  }
};

TEST(TaxDownSwipe, ATapUnderOneUnitBothWaysAndTheLongerAxisOtherwiseATieGoingSideways) {
  struct Case {
    float dx, dy;
    int direction;
  };
  const std::vector<Case> cases = {
      {0.0f, 0.0f, 0},   {0.99f, -0.99f, 0}, {1.0f, 0.0f, 3},   {-1.0f, 0.5f, 2}, {0.0f, 1.0f, 1},
      {0.3f, -1.0f, 4},  {1.5f, 1.5f, 3},    {-1.5f, 1.5f, 2},  {1.2f, 1.3f, 1},  {-1.2f, -1.3f, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(mandate::moveselect({c.dx, c.dy}), c.direction) << c.dx << ", " << c.dy;
}

TEST_F(TaxDown, ARightSwipeSendsTheDocumentFlyingAndAWrongOneMarksItAndCostsThreeSeconds) {
  engine().random().queue_int(3);  // document 0 green: right
  engine().random().queue_int(1);  // document 1 red: up
  play();
  EXPECT_EQ(arrow_colours(), (std::array<int, 8>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_FLOAT_EQ(obj("document_arrow_manager").child(2)->get_component<engine::Sprite>()->color.r, 182.0f / 255.0f);
  ASSERT_EQ(patch(0), 3);
  ASSERT_EQ(patch(1), 1);
  EXPECT_EQ(Global::documentnum, 0);

  swipe(towards(3));
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(mark_picture(), "taxdown/mark_o");
  EXPECT_EQ(obj("OX_1").local_position().z, -0.5f);
  EXPECT_EQ(Global::documentnum, 1);  // the other one is named the front at once
  EXPECT_GT(doc(0).local_position().x, 0.0f);
  step(12);
  EXPECT_EQ(obj("OX_1").local_position().z, 0.5f);  // the mark went back behind after 0.2 s
  engine().random().queue_int(4);                   // its new colour when it lands
  until_landed(0);
  EXPECT_EQ(doc(0).local_position(), (engine::Vec3{0.0f, -2.0f, -0.1f}));
  EXPECT_EQ(doc(1).local_position(), (engine::Vec3{0.0f, -2.0f, -0.2f}));
  EXPECT_EQ(patch(0), 4);
  EXPECT_FLOAT_EQ(doc_part(0).x, 0.0f);

  // Red belongs up: a left swipe is wrong, the document stays where it is.
  const float left = bar().timevalue;
  swipe(towards(2));
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(Global::perfect_max, 0);
  EXPECT_EQ(mark_picture(), "taxdown/mark_x");
  EXPECT_FLOAT_EQ(bar().timevalue, left - 180.0f - 3.0f);  // a swipe is three ticks of play
  EXPECT_EQ(Global::documentnum, 1);
  EXPECT_EQ(doc(1).local_position(), (engine::Vec3{0.0f, -2.0f, -0.2f}));
  EXPECT_FALSE(doc_part(1).flying());
  // A tap is neither; without a finished term the colours never change.
  swipe({0.5f, -0.5f});
  EXPECT_EQ(Global::perfect + Global::miss, 2);
  swipe(towards(1));
  EXPECT_EQ(Global::perfect, 2);
  EXPECT_EQ(Global::documentnum, 0);
  EXPECT_EQ(arrow_colours(), (std::array<int, 8>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST_F(TaxDown, TheFlightStandsStillWhileTheGameIsPaused) {
  engine().random().queue_int(4);  // blue: down
  play();
  swipe(towards(4));
  ASSERT_TRUE(doc_part(0).flying());
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const engine::Vec3 at = doc(0).local_position();
  step(120);
  EXPECT_EQ(doc(0).local_position(), at);
  EXPECT_TRUE(doc_part(0).flying());
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(181);
  EXPECT_LT(doc(0).local_position().y, at.y);
  EXPECT_FLOAT_EQ(doc(0).local_position().x, 0.0f);
  until_landed(0);
  EXPECT_FALSE(doc_part(0).flying());
}

class TaxDownCleared : public TaxDown {
 protected:
  void SetUp() override {
    TaxDown::SetUp();
    engine().store().set_int("clear_4", 1);
  }
};

TEST_F(TaxDownCleared, ColoursAreShuffledAtTheStartAndAfterEveryReleaseATapIncluded) {
  // Draws repeat until each colour is new: 2; 2 4; 2 4 1; 2 4 1 3.
  for (int c : {2, 2, 4, 2, 4, 1, 2, 4, 1, 3}) engine().random().queue_int(c);
  engine().random().queue_int(1);  // document 0 red, now sent left
  engine().random().queue_int(2);
  play();
  EXPECT_EQ(arrow_colours(), (std::array<int, 8>{2, 2, 4, 4, 1, 1, 3, 3}));
  EXPECT_EQ(doc_part(0).colornum, (std::array<int, 4>{2, 4, 1, 3}));
  EXPECT_EQ(doc_part(1).colornum, (std::array<int, 4>{2, 4, 1, 3}));
  for (int c : {4, 3, 2, 1}) engine().random().queue_int(c);
  swipe({0.2f, 0.3f});
  EXPECT_EQ(Global::perfect + Global::miss, 0);
  EXPECT_EQ(arrow_colours(), (std::array<int, 8>{4, 4, 3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(doc_part(1).colornum, (std::array<int, 4>{4, 3, 2, 1}));
  // Red is now down; the swipe is judged with the colours it was made under.
  for (int c : {1, 2, 3, 4}) engine().random().queue_int(c);
  swipe(towards(4));
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(doc_part(0).colornum, (std::array<int, 4>{1, 2, 3, 4}));
  // Whatever the draws, the four directions carry four different colours.
  for (int i = 0; i < 40; ++i) {
    swipe({0.1f, 0.1f});
    std::array<int, 4> c = doc_part(1).colornum;
    std::sort(c.begin(), c.end());
    EXPECT_EQ(c, (std::array<int, 4>{1, 2, 3, 4}));
  }
}

TEST_F(TaxDown, TimeOverLocksBothDocumentsAndTheBannerReturnsWithTheResult) {
  engine().random().queue_int(3);
  engine().random().queue_int(3);
  play();
  step(2401);
  EXPECT_FALSE(doc_part(0).mousebool);
  EXPECT_FALSE(doc_part(1).mousebool);
  swipe(towards(3));
  EXPECT_EQ(Global::perfect + Global::miss, 0);
  for (int i = 0; i < 300 && engine().scenes().active_name() == "4_1_TaxDown"; ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
