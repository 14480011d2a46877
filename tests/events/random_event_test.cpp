// Random events: effect, cost and rounding tables, and through the office scene the worked example,
// the answers without effects, the hidden lines, and the answer counters with their achievements.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "events/random/random_event_rules.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

TEST(RandomEventRules, PolicyEffectIsFivePerLevelCappedAtThirty) {
  // Each level adds 5 until level 6 reaches 30, so levels 7 and 8 give no more.
  const int expected[] = {0, 5, 10, 15, 20, 25, 30, 30, 30};
  for (int level = 0; level < 9; ++level) EXPECT_EQ(mandate::policy_effect(level), expected[level]) << level;
}

TEST(RandomEventRules, CostByDrawAndMonth) {
  struct Case {
    int draw, month, cost;
  };
  // The cost is 100 times the draw plus a surcharge that grows with the month: nothing up to month
  // 29, 100 from month 30 and 200 from month 60. Draw 5 costs 500 in month 29 and 600 in month 59.
  // The cases sit on both sides of month 30 and at 60 itself.
  const Case cases[] = {{2, 1, 200},  {5, 29, 500}, {2, 30, 300}, {5, 59, 600},
                        {2, 60, 400}, {5, 61, 700}, {4, 12, 400}};
  for (const Case& c : cases) {
    EXPECT_EQ(mandate::random_event_cost(c.draw, c.month), c.cost) << c.draw << " in month " << c.month;
  }
}

TEST(RandomEventRules, PoliciesSoftenCostsAndShapeChangesRoundedHalfToEven) {
  // The two policy percentages are added before they reduce the cost: 500 with 30 and 30 keeps 40
  // percent, which is 200.
  EXPECT_FLOAT_EQ(mandate::softened_cost(400.0f, 10, 0), 360.0f);
  EXPECT_FLOAT_EQ(mandate::softened_cost(500.0f, 30, 30), 200.0f);
  EXPECT_FLOAT_EQ(mandate::softened_cost(300.0f, 5, 0), 285.0f);
  struct Case {
    float base;
    int p;
    bool yes;
    float change;
  };
  // After yes the change is multiplied by 1 + P/100, after no by 1 - P/100, so policies enlarge a
  // gain and shrink a loss. The result is rounded to one decimal, with halves going to the even
  // digit: 5 * 1.05 = 5.25 gives 5.2, where plain rounding up would give 5.3.
  const Case cases[] = {
      {5.0f, 5, true, 5.2f},     // 5.25 goes to the even 5.2
      {7.0f, 5, true, 7.4f},     // 7.35 goes to 7.4
      {5.0f, 10, true, 5.5f},    // the worked example
      {7.0f, 60, true, 11.2f},   // both policies at their cap
      {-10.0f, 60, false, -4.0f},
      {-7.0f, 5, false, -6.6f},  // -6.65 goes to the even -6.6
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(mandate::policy_adjusted_change(c.base, c.p, c.yes), c.change)
        << c.base << " with P " << c.p << (c.yes ? " after yes" : " after no");
  }
}

// Each test runs one event through the office: open_event shows the question in popup 4, answer
// moves on to the result in popup 7, and close_result returns to the running game. SetUp starts
// from month 12 with 1000 money and every statistic at 50, so expected values can be worked out
// from these.
class RandomEventTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("trans_0", 1);  // this month's drift is done: no drift and no event roll
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 12;
    Global::money = 1000;
    store.set_int("money_0", 1000);
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step(2);
  }
  // Opens popup 4 with the event and the cost draw (2..5) given.
  void open_event(int event, int cost_draw) {
    // The event is drawn before its cost, so the two queue entries cannot be swapped. In month 12
    // the cost is simply 100 times the second draw.
    engine().random().queue_int(event);
    engine().random().queue_int(cost_draw);
    Global::balloonstate = 4;
    step();
    ASSERT_EQ(engine().time_scale(), 0.0f);
  }
  // Answers, queueing the base change of the statistic line first (0: the line draws nothing).
  void answer(bool yes, int change_draw) {
    // The change must be queued before the tap. For an answer without a statistic line nothing may
    // be queued, since a leftover draw would make the empty queue check in close_result fail.
    if (change_draw != 0) engine().random().queue_int(change_draw);
    ASSERT_EQ(tap(yes ? "4_event_ran/5_yes" : "4_event_ran/6_no"), "ok");
    step();
    ASSERT_EQ(Global::balloonstate, 7);
  }
  // Callers must first step until the result's changes have been applied, because the OK leaves
  // the popup open before that.
  void close_result() {
    ASSERT_EQ(tap("7_event_ran_result/ok"), "ok");
    EXPECT_EQ(Global::balloonstate, -1);
    step(3);  // the money label and the bars take the new values a moment later in game time
    EXPECT_EQ(engine().random().queued(), 0u) << "every queued draw was taken by the event";
  }
  // A line that does not apply stays in the tree but stands off to the side, at x 4 or more, so
  // visibility is read from its position.
  bool line_shown(const std::string& path) { return engine().find(path)->local_position().x < 4.0f; }
};

TEST_F(RandomEventTest, WorkedExampleFestivalWithOnePolicyAtLevelTwo) {
  // Level 2 of the first related policy gives 2 * 5 = 10 percent, and the second policy stays at
  // 0. The cost is 4 * 100 = 400.
  engine().store().set_int("document_0_1", 2);
  open_event(2, 4);
  EXPECT_EQ(text("4_event_ran/title"), "Festival held!");
  EXPECT_EQ(text("4_event_ran/cost"), "Cost400");
  EXPECT_EQ(text("1_Add_effect_0/text"), "Cultural Business Support / effect +0%");
  EXPECT_EQ(text("2_Add_effect_1/text"), "Artistic investment / effect +0%");
  step(40);
  EXPECT_EQ(text("1_Add_effect_0/text"), "Cultural Business Support / effect +10%") << "highlighted when adopted";
  EXPECT_TRUE(engine().find("1_Add_effect_0/mark")->active_self());
  EXPECT_EQ(text("2_Add_effect_1/text"), "Artistic investment / effect +0%");
  EXPECT_FALSE(engine().find("2_Add_effect_1/mark")->active_self());

  answer(true, 5);
  EXPECT_EQ(text("7_event_ran_result/title"), "Les's Party");
  EXPECT_EQ(text("7_event_ran_result/money"), "Money -400");
  EXPECT_EQ(text("7_event_ran_result/stat"), "popularity +5%");
  // The lines first show the raw values and then the adjusted ones: 400 less 10 percent is 360,
  // and 5 plus 10 percent is 5.5. That leaves 1000 - 360 = 640 money and a popularity of 55.5.
  step(80);
  EXPECT_EQ(text("7_event_ran_result/money"), "Money -360");
  EXPECT_EQ(text("7_event_ran_result/stat"), "popularity +5.5%");
  // The store already holds the new values while the result is still open. The values in Global
  // are checked only after it has closed.
  EXPECT_EQ(engine().store().get_int("money_0"), 640);
  EXPECT_FLOAT_EQ(engine().store().get_float("popularity_0"), 55.5f);
  close_result();
  EXPECT_EQ(Global::money, 640);
  EXPECT_FLOAT_EQ(Global::popularity, 55.5f);
  EXPECT_EQ(engine().time_scale(), 1.0f);
}

TEST_F(RandomEventTest, TheResultClosesOnlyOnceBothLinesHaveReachedTheStatistics) {
  engine().store().set_int("document_0_1", 2);  // a related policy: both lines apply some 60 frames in
  open_event(2, 4);
  answer(true, 5);
  step(10);
  // Neither the OK nor the back key may close the result while its changes are still to come.
  EXPECT_EQ(tap("7_event_ran_result/ok"), "ok");
  // The tap reports ok because the button was reached, so only the unchanged state shows that the
  // close was held back.
  EXPECT_EQ(Global::balloonstate, 7);
  drive("back");
  EXPECT_EQ(Global::balloonstate, 7);
  step(80);
  EXPECT_EQ(engine().store().get_int("money_0"), 640);
  close_result();
  EXPECT_FLOAT_EQ(Global::popularity, 55.5f);
}

TEST_F(RandomEventTest, BothPoliciesCappedInKoreanSoftenARefusal) {
  Global::language = 0;
  // SetUp loaded the office in English, so the scene is loaded again for the Korean texts.
  engine().scenes().load("3_ingame");
  step(2);
  // Levels 6 and 9 both give the capped 30 percent, 60 together. The refusal's -10 keeps 40
  // percent and becomes -4, which takes popularity from 50 to 46.
  engine().store().set_int("document_0_8", 6);
  engine().store().set_int("document_0_23", 9);
  open_event(0, 5);
  EXPECT_EQ(text("4_event_ran/cost"), "비용500");
  step(40);
  EXPECT_EQ(text("2_Add_effect_1/text"), "안전사고예방예산 / 효과 +30%");
  answer(false, -10);
  EXPECT_FALSE(line_shown("7_event_ran_result/money")) << "no money is spent after no";
  EXPECT_EQ(text("7_event_ran_result/stat"), "인기 -10%");
  step(80);
  EXPECT_EQ(text("7_event_ran_result/stat"), "인기 -4%");
  close_result();
  EXPECT_EQ(Global::money, 1000);
  EXPECT_FLOAT_EQ(Global::popularity, 46.0f);
}

TEST_F(RandomEventTest, YesWithoutAYesEffectOnlyPaysAndWithoutPoliciesAppliesAfterOneFrame) {
  open_event(0, 3);
  step(40);
  EXPECT_EQ(text("1_Add_effect_0/text"), "Firefighter treatment UP / effect +0%") << "never adopted: stays grey";
  answer(true, 0);
  EXPECT_FALSE(line_shown("7_event_ran_result/stat"));
  EXPECT_EQ(text("7_event_ran_result/money"), "Money -300");
  // With no policy adopted there is nothing to adjust, so two steps are enough here, against the
  // 80 used when a policy is related.
  step(2);
  EXPECT_EQ(engine().store().get_int("money_0"), 700);
  close_result();
  EXPECT_EQ(Global::money, 700);
  EXPECT_FLOAT_EQ(Global::popularity, 50.0f);
}

TEST_F(RandomEventTest, EventThreeRefusedLowersDiplomacy) {
  // With no policies the loss of 3 is applied whole, 50 - 3 = 47, and it must reach diplomacy
  // alone.
  open_event(3, 2);
  answer(false, -3);
  EXPECT_EQ(text("7_event_ran_result/stat"), "diplomacy -3%");
  step(2);
  close_result();
  EXPECT_FLOAT_EQ(Global::diplomacy, 47.0f);
  EXPECT_FLOAT_EQ(Global::popularity, 50.0f);
}

TEST_F(RandomEventTest, AnswerCountersReportEachAchievementOnce) {
  struct Case {
    int event;
    bool yes;
    const char* counter;
    int before;
    const char* family;
  };
  // The field before is the counter's value after the first round, one short of the goal. For the
  // disasters the three rounds give 9, 10 and 11, so the report is due in the second round and
  // must not come again in the third.
  const Case cases[] = {
      {5, true, "disaster_count", 9, "disaster_Achievement"},           // the tenth disaster, either answer
      {13, false, "manmade_disaster_count", 4, "manmade_disaster_Achievement"},  // the fifth refusal
      {4, true, "olympic_count", 1, "olympic_Achievement"},             // the second hosting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    engine::Store& store = engine().store();
    store.set_int(c.counter, c.before - 1);
    for (int round = 0; round < 3; ++round) {
      // Reports pile up across rounds and cases, so only the entries added since this point are
      // counted, and only those of the family under test.
      const std::size_t reports_before = mandate::achievement_reports(engine()).size();
      open_event(c.event, 2);
      // The queued change has to match the event: event 4 accepted draws a gain, the other
      // accepted event has no statistic line, and the refusal draws a loss.
      answer(c.yes, c.event == 4 ? 3 : (c.yes ? 0 : -5));
      step(2);
      close_result();
      EXPECT_EQ(store.get_int(c.counter), c.before + round);
      int reported = 0;
      for (std::size_t i = reports_before; i < mandate::achievement_reports(engine()).size(); ++i) {
        if (mandate::achievement_reports(engine())[i].family == c.family) ++reported;
      }
      EXPECT_EQ(reported, round == 1 ? 1 : 0) << "round " << round;
      // The family's key appears in the store with the report and stays there, which goes together
      // with the third round staying silent.
      EXPECT_EQ(store.has(std::string(c.family)), round >= 1);
    }
  }
  // The first case leaves 11, and the three refusals of event 13 in the second case raise this
  // counter as well, to 14.
  EXPECT_EQ(engine().store().get_int("disaster_count"), 9 + 2 + 3) << "refused disasters count too";
}

}  // namespace
