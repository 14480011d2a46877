// The tax increase: stamps in order approve a form, a wrong one rejects it, and the cleared-leader countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "tests/minigames/minigame_fixture.hpp"

namespace {

using GlobalMember::Global;
using minigame_testing::TaxUpScene;

class TaxUp : public TaxUpScene {
 protected:
  // Queues the animals of the next slots to be drawn (form 0's three, then form 1's three, ...).
  void queue_animals(const std::vector<int>& animals) {
    for (int a : animals) engine().random().queue_int(a);
  }
  engine::Object& form(int n) { return obj(n == 0 ? "document_0" : "document_1"); }
  mandate::document_0& form_part(int n) { return *form(n).get_component<mandate::document_0>(); }
  engine::Object& mark(int n) { return *form(n).child(3); }
  bool accepting() {
    return part<mandate::stamp>("stamp_pig").stampbool && part<mandate::stamp>("stamp_rabbit").stampbool &&
           part<mandate::stamp>("stamp_cat").stampbool;
  }
  // Steps until the departed form is back behind the other one with new animals.
  void until_departed(int departed) {
    for (int i = 0; i < 120 && form(departed).local_position().z != -0.1f; ++i) step(1);
    step(1);
  }
};

TEST_F(TaxUp, StampsInOrderApproveTheFormWhichSlidesLeftAndComesBackWithNewAnimals) {
  queue_animals({2, 0, 1, 1, 1, 1});
  load();
  until_play();
  EXPECT_EQ(Global::documentnum, 0);
  EXPECT_EQ(Global::stampednum, 0);
  stamp(2);
  EXPECT_EQ(Global::stampednum, 1);
  const auto& first = obj("document_0/stamp_0/cat").get_component<engine::Sprite>()->color;
  EXPECT_FLOAT_EQ(first.r, 130.0f / 255.0f);
  EXPECT_FLOAT_EQ(first.g, 215.0f / 255.0f);
  EXPECT_FLOAT_EQ(first.b, 1.0f);
  stamp(0);
  stamp(1);
  EXPECT_EQ(Global::perfect, 3);
  EXPECT_EQ(Global::combo, 3);
  EXPECT_EQ(Global::stampednum, 0);
  EXPECT_EQ(form_part(0).OX, -1);
  EXPECT_EQ(mark(0).local_position().z, -0.02f);
  EXPECT_EQ(mark(0).get_component<engine::Sprite>()->picture, "taxup/mark_o");
  // While the form is on its way every stamp is locked, and touches are not counted.
  EXPECT_FALSE(accepting());
  stamp(1);
  EXPECT_EQ(Global::perfect, 3);
  EXPECT_EQ(Global::miss, 0);
  step(12);
  EXPECT_EQ(Global::documentnum, 1);
  EXPECT_LT(form(0).local_position().x, -0.15f);
  queue_animals({0, 2, 2});
  until_departed(0);
  EXPECT_TRUE(accepting());
  EXPECT_EQ(form(1).local_position().z, -0.2f);
  EXPECT_EQ(form(0).local_position().x, -0.15f);
  EXPECT_EQ(mark(0).local_position().z, 0.02f);
  EXPECT_EQ(form(0).child(0)->get_component<mandate::stamped>()->animalsnum, 0);
  EXPECT_EQ(form(0).child(2)->get_component<mandate::stamped>()->animalsnum, 2);
  EXPECT_FALSE(form(0).child(0)->get_component<mandate::stamped>()->inked());
  EXPECT_FLOAT_EQ(obj("document_0/stamp_0/pig").get_component<engine::Sprite>()->color.r, 0.88f);
  // The second form waits at its first slot.
  stamp(1);
  EXPECT_EQ(Global::stampednum, 1);
  EXPECT_EQ(Global::perfect, 4);
}

TEST_F(TaxUp, AWrongStampRejectsTheFormAtAnySlotAndTheNextFormStartsAgain) {
  for (int wrong_at = 0; wrong_at < 3; ++wrong_at) {
    queue_animals({0, 1, 2, 2, 1, 0});
    load();
    until_play();
    const int right[3] = {0, 1, 2};
    for (int s = 0; s < wrong_at; ++s) stamp(right[s]);
    const float left = bar().timevalue;
    const int wrong = (right[wrong_at] + 1) % 3;
    stamp(wrong);
    EXPECT_EQ(Global::perfect, wrong_at) << wrong_at;
    EXPECT_EQ(Global::miss, 1) << wrong_at;
    EXPECT_EQ(Global::perfect_max, 0) << wrong_at;
    EXPECT_EQ(Global::stampednum, 0) << wrong_at;
    EXPECT_EQ(form_part(0).OX, 1) << wrong_at;
    EXPECT_EQ(mark(0).get_component<engine::Sprite>()->picture, "taxup/mark_x") << wrong_at;
    EXPECT_FLOAT_EQ(bar().timevalue, left - 180.0f - 2.0f) << wrong_at;  // a tap is two ticks of play
    EXPECT_FALSE(accepting());
    step(12);
    EXPECT_GT(form(0).local_position().x, -0.15f) << wrong_at << ": a rejected form leaves to the right";
    until_departed(0);
    EXPECT_TRUE(accepting());
    stamp(2);  // form 1 begins with a cat
    EXPECT_EQ(Global::stampednum, 1) << wrong_at;
    EXPECT_EQ(Global::perfect, wrong_at + 1) << wrong_at;
  }
}

TEST_F(TaxUp, AReleaseCountsOnlyStrictlyWithinOnePointOneUnitsOfTheStamp) {
  struct Release {
    float dx, dy;
    bool counted;
  };
  const std::vector<Release> cases = {
      {0.0f, 0.0f, true},  {1.05f, 0.0f, true},   {0.9f, -0.9f, true},
      {1.1f, 0.0f, false}, {0.0f, -1.15f, false}, {-2.0f, 0.5f, false},
  };
  for (const Release& c : cases) {
    queue_animals({1, 1, 1});
    load();
    until_play();
    const auto& s = part<mandate::stamp>("stamp_rabbit");
    engine().input().pointer_down({s.x, s.y});
    step(1);
    engine().input().pointer_up({s.x + c.dx, s.y + c.dy});
    step(1);
    EXPECT_EQ(Global::perfect, c.counted ? 1 : 0) << c.dx << ", " << c.dy;
    EXPECT_EQ(Global::miss, 0) << c.dx << ", " << c.dy;
  }
}

TEST_F(TaxUp, WithoutAFinishedTermNoCountdownShowsAndAFormWaitsForEver) {
  load();
  until_play();
  EXPECT_FALSE(obj("document_count").active_self());
  step(30 * 60);
  EXPECT_EQ(Global::miss, 0);
  EXPECT_EQ(part<mandate::document_count>("document_count").num, 0);
}

class TaxUpCleared : public TaxUp {
 protected:
  void SetUp() override {
    TaxUp::SetUp();
    engine().store().set_int("clear_4", 1);
  }
  int until_miss(int misses, int limit = 400) {
    int n = 0;
    while (Global::miss < misses && n < limit) {
      step(1);
      ++n;
    }
    return n;
  }
  mandate::document_count& countdown() { return part<mandate::document_count>("document_count"); }
};

TEST_F(TaxUpCleared, ThreeStepsThatShrinkWithEveryFormThenTheFormInFrontIsRejected) {
  load();
  EXPECT_TRUE(obj("document_count").active_self());
  until_play();
  EXPECT_EQ(countdown().num, 1);
  EXPECT_FLOAT_EQ(countdown().speed, 0.775f);
  // Three waits of 0.775 s are 47 ticks each.
  EXPECT_EQ(until_miss(1), 141);
  EXPECT_EQ(form_part(0).OX, 1);
  EXPECT_FALSE(obj("document_count").active_self());  // the mark stopped it
  // The countdown starts again when the departed form re-arms, 0.025 s shorter a step.
  for (int i = 0; i < 120 && countdown().num == 1; ++i) step(1);
  EXPECT_EQ(countdown().num, 2);
  EXPECT_FLOAT_EQ(countdown().speed, 0.75f);
  EXPECT_EQ(until_miss(2), 135);
  // A form finished in time is approved: its mark stops the countdown.
  for (int i = 0; i < 120 && countdown().num == 2; ++i) step(1);
  for (int s = 0; s < 3; ++s) stamp(front_animal(s));
  EXPECT_EQ(Global::perfect, 3);
  EXPECT_FALSE(obj("document_count").active_self());
  for (int i = 0; i < 120 && countdown().num == 2; ++i) step(1);
  EXPECT_EQ(Global::miss, 2);
  EXPECT_EQ(countdown().num, 3);  // the next form has its own, shorter countdown
}

TEST_F(TaxUpCleared, FromTheThirtySecondCountdownOnAFormIsRejectedWithinThreeFrames) {
  load();
  until_play();
  auto& indicator = obj("document_count");
  countdown().num = 30;
  indicator.set_active(false);
  indicator.set_active(true);
  EXPECT_GT(until_miss(1), 3);  // the 31st still takes a few frames a step
  for (int i = 0; i < 120 && countdown().num == 31; ++i) step(1);
  ASSERT_EQ(countdown().num, 32);
  EXPECT_LE(until_miss(2), 3);
}

}  // namespace
