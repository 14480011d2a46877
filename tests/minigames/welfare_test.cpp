// The welfare minigame: people from the pool, the lowest person judged by the two buttons, the pace by
// running time only, and the end of the play through the closing banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/object_pool.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/welfare/people.hpp"
#include "tests/minigames/minigame_fixture.hpp"

namespace {

using GlobalMember::Global;
using mandate::people;
using mandate::PeopleCreater;

class Welfare : public minigame_testing::TaxUpScene {
 protected:
  void SetUp() override {
    TaxUpScene::SetUp();
    Global::minigamenum = 2;
    Global::balloonstate = -1;
  }
  void play() {
    engine().scenes().load("4_2_Welfare");
    step(1);
    until_play();
  }
  engine::Object& creator() { return obj("PeopleCreater"); }
  PeopleCreater& maker() { return *creator().get_component<PeopleCreater>(); }
  // Queues the place (x in tenths, -25..24) and the kind (1..4) of the next person.
  void queue_person(int tenths, int kind) {
    engine().random().queue_int(tenths);
    engine().random().queue_int(kind);
  }
  std::vector<engine::Object*> showing() {
    std::vector<engine::Object*> out;
    for (const auto& c : creator().children())
      if (c->active_self()) out.push_back(c.get());
    return out;
  }
  // Steps until `n` persons have been shown in all.
  void until_made(std::size_t n) {
    for (int i = 0; i < 2000 && creator().child_count() < n; ++i) step(1);
  }
  std::string mark_picture() { return obj("OxAni").get_component<engine::Sprite>()->picture; }
  void press(const char* button) { ASSERT_EQ(drive(std::string("press ") + button), "ok"); }
};

TEST_F(Welfare, PeopleComeFromFiveReservedInThePoolOldestFirstThenNewCopies) {
  engine().scenes().load("4_2_Welfare");
  step(1);
  auto* pool = mandate::ObjectPool::Instance(engine());
  ASSERT_NE(pool, nullptr);
  const auto& queue = pool->pooledObjectDic.at(mandate::kPeopleTemplate);
  ASSERT_EQ(queue.size(), 5u);
  const std::vector<engine::ObjectId> reserved(queue.begin(), queue.end());
  EXPECT_EQ(creator().child_count(), 0u);
  until_play();
  // Nobody comes during the intro; the first one 0.8 s after "go".
  step(47);
  EXPECT_EQ(creator().child_count(), 0u);
  step(1);
  EXPECT_EQ(creator().child_count(), 1u);
  until_made(7);
  ASSERT_EQ(creator().child_count(), 7u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(creator().child(i)->id(), reserved[i]) << i;
  for (std::size_t i = 5; i < 7; ++i) {
    EXPECT_EQ(std::find(reserved.begin(), reserved.end(), creator().child(i)->id()), reserved.end());
    EXPECT_NE(creator().child(i)->get_component<mandate::ObjectPool::Prop>(), nullptr);
  }
  EXPECT_TRUE(queue.empty());
}

TEST_F(Welfare, EachPersonIsInPlaceAtTheTopInTheFrameItIsShown) {
  // The first five come reserved from the pool, the rest are new copies: none may be drawn, even for
  // one frame, where the template left it.
  play();
  std::vector<bool> was_showing;
  int checked = 0;
  for (int i = 0; i < 2000 && checked < 7; ++i) {
    step(1);
    for (std::size_t k = 0; k < creator().child_count(); ++k) {
      engine::Object& o = *creator().child(k);
      const bool now = o.active_self();
      if (k >= was_showing.size()) was_showing.push_back(false);
      if (now && !was_showing[k]) {
        const auto& p = *o.get_component<people>();
        EXPECT_EQ(o.local_position(), (engine::Vec3{p.x, 8.0f, -0.015f})) << "person " << k;
        ++checked;
      }
      was_showing[k] = now;
    }
  }
  EXPECT_EQ(checked, 7);
}

TEST_F(Welfare, TheLowestPersonIsJudgedARightPressRemovesItAWrongOneCostsTimeAndLeavesItFalling) {
  play();
  press("button_needy");  // nobody there yet: nothing happens
  EXPECT_EQ(Global::perfect + Global::miss, 0);
  queue_person(-25, 2);  // a banker at x -2.5
  queue_person(10, 1);   // then a grandmother at x 1.0
  until_made(2);
  const auto people_now = showing();
  ASSERT_EQ(people_now.size(), 2u);
  auto& banker = *people_now[0]->get_component<people>();
  auto& gran = *people_now[1]->get_component<people>();
  EXPECT_FLOAT_EQ(banker.x, -2.5f);
  EXPECT_EQ(banker.peopleNum, 2);
  EXPECT_EQ(people_now[0]->get_component<mandate::PictureAnimator>()->get_integer("peoplenum"), 2);
  EXPECT_EQ(people_now[0]->get_component<engine::Sprite>()->picture, "welfare/person_2");
  ASSERT_LT(banker.y, gran.y);

  // The banker is lowest: he is no beneficiary.
  const float left = bar().timevalue;
  press("button_needy");
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(mark_picture(), "welfare/mark_x");
  EXPECT_EQ(obj("OxAni").local_position().z, -0.5f);
  EXPECT_FLOAT_EQ(bar().timevalue, left - 180.0f - 1.0f);
  EXPECT_TRUE(people_now[0]->active_self());
  const float banker_y = banker.y;
  press("button_welloff");
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_FALSE(people_now[0]->active_self());
  EXPECT_EQ(mark_picture(), "welfare/mark_o");
  EXPECT_TRUE(obj("welfare_effect").active_self());
  EXPECT_FLOAT_EQ(obj("welfare_effect").local_position().x, -2.5f);
  EXPECT_FLOAT_EQ(obj("welfare_effect").local_position().y, banker_y);  // judged as the finger went down
  // The grandmother is next.
  press("button_needy");
  EXPECT_EQ(Global::perfect, 2);
  EXPECT_EQ(Global::combo, 2);
  EXPECT_FALSE(people_now[1]->active_self());
  step(30);
  EXPECT_EQ(obj("OxAni").local_position().z, 0.5f);
}

TEST_F(Welfare, APersonWhoFallsOutUnjudgedCostsNothingAndWaitsUnderTheCreator) {
  play();
  queue_person(5, 3);
  until_made(1);
  engine::Object& boy = *creator().child(0);
  // From y 8 at 0.04 a frame the boy is below -2 after 251 frames.
  step(249);
  EXPECT_TRUE(boy.active_self());
  step(2);
  EXPECT_FALSE(boy.active_self());
  EXPECT_EQ(boy.parent(), &creator());
  EXPECT_EQ(boy.local_position(), (engine::Vec3{0.5f, 8.0f, -0.01f}));
  EXPECT_EQ(boy.get_component<mandate::PictureAnimator>()->get_integer("peoplenum"), 0);
  EXPECT_EQ(Global::perfect + Global::miss, 0);
}

TEST_F(Welfare, MakingAndFallingStandStillWhilePausedAndThePaceRisesEveryTenSecondsOfPlay) {
  play();
  EXPECT_FLOAT_EQ(maker().createDelay, 0.8f);
  EXPECT_FLOAT_EQ(maker().speed, 0.04f);
  step(300);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const std::size_t made = creator().child_count();
  const engine::Vec3 at = creator().child(0)->local_position();
  step(900);
  EXPECT_EQ(creator().child_count(), made);
  EXPECT_EQ(creator().child(0)->local_position(), at);
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(180);
  // 302 ticks ran before the pause (the tap's press included); the step comes at 600.
  step(600 - 302 - 1);
  EXPECT_FLOAT_EQ(maker().createDelay, 0.8f);
  step(1);
  EXPECT_FLOAT_EQ(maker().createDelay, 0.67f);
  EXPECT_FLOAT_EQ(maker().speed, 0.05f);
  step(1200);
  EXPECT_NEAR(maker().createDelay, 0.41f, 1e-5f);
  EXPECT_NEAR(maker().speed, 0.07f, 1e-5f);
  // A new person takes the speed of the moment.
  const std::size_t before = creator().child_count();
  until_made(before + 1);
  EXPECT_NEAR(creator().child(before)->get_component<people>()->speed, 0.07f, 1e-5f);
}

TEST_F(Welfare, ALeaderWithAFinishedTermPlaysFaster) {
  engine().store().set_int("clear_4", 1);
  play();
  EXPECT_FLOAT_EQ(maker().createDelay, 0.6f);
  EXPECT_FLOAT_EQ(maker().speed, 0.06f);
  step(35);
  EXPECT_EQ(creator().child_count(), 0u);
  step(1);
  ASSERT_EQ(creator().child_count(), 1u);
  EXPECT_FLOAT_EQ(creator().child(0)->get_component<people>()->speed, 0.06f);
}

TEST_F(Welfare, TimeOverLocksBothButtonsAndTheBannerReturnsWithTheResult) {
  play();
  step(2401);
  EXPECT_FALSE(part<mandate::WelfareButton>("button_needy").buttonbool);
  EXPECT_FALSE(part<mandate::WelfareButton>("button_welloff").buttonbool);
  ASSERT_FALSE(showing().empty());
  press("button_needy");
  press("button_welloff");
  EXPECT_EQ(Global::perfect + Global::miss, 0);
  for (int i = 0; i < 300 && engine().scenes().active_name() == "4_2_Welfare"; ++i) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
