// The statistic bars: drift arithmetic and downfall chances as tables, and in a small office scene the
// drift after ten seconds (once a month), the downfall test, event changes, labels, medal and terms.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/global.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/services.hpp"
#include "tests/support/headless_game.hpp"
#include "turn/scenery/ingame_arrow.hpp"
#include "turn/stats/stat_components.hpp"
#include "turn/stats/stat_math.hpp"

namespace {

using GlobalMember::Global;
using mandate::ingame_stat_bar;

// ---- Arithmetic -----------------------------------------------------------------------------------

TEST(StatDrift, LosesByChanceAndMonthAndGainsByAbility) {
  // The drift is a tenth of the draw, less a tenth of the month, less 0.02 for each month past 19,
  // plus 0.2 per point of ability. For draw -30 in month 20 that is -3.0 - 2.0 - 0.02 = -5.02.
  struct Case {
    int r, month, ability;
    float drift;
  };
  const Case cases[] = {
      {-50, 1, 0, -5.1f},    // the worst draw
      {-21, 1, 0, -2.2f},    // the best draw (the upper bound -20 is never drawn)
      {-30, 19, 0, -4.9f},   // month 19: no extra loss yet
      {-30, 20, 0, -5.02f},  // month 20: 0.02 more
      {-30, 60, 0, -9.82f},  // 3.0 + 6.0 + 0.02 x 41
      {-30, 1, 10, -1.1f},   // ten points of ability give back 2.0
      {-21, 1, 10, -0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("r " + std::to_string(c.r) + " month " + std::to_string(c.month));
    EXPECT_NEAR(mandate::stat_drift(c.r, c.month, c.ability), c.drift, 1e-5f);
  }
}

// The economic part is added after the doubling: 99 + 9 x 20 = 279 without luck, and 2 x 99 + 180
// = 378 with it, not twice 279.
TEST(StatDrift, IncomeIsTheDrawPlusTwentyPerEconomicPoint) {
  EXPECT_EQ(mandate::monthly_income(50, false, 0), 50);
  EXPECT_EQ(mandate::monthly_income(99, false, 9), 279);
  EXPECT_EQ(mandate::monthly_income(99, true, 9), 378);  // the lucky leader's double draw
}

TEST(StatDrift, ClampKeepsTheBarBetweenZeroAndHundred) {
  EXPECT_EQ(mandate::clamp_stat(-0.01f), 0.0f);
  EXPECT_EQ(mandate::clamp_stat(100.5f), 100.0f);
  EXPECT_EQ(mandate::clamp_stat(42.5f), 42.5f);
}

TEST(Downfall, ChancesAndWhatIsNotTestedAtAll) {
  struct MoneyCase {
    int money;
    std::optional<int> chance;
  };
  // An empty chance means that no test takes place, while 0 is a test that cannot bring a fall, as
  // the roll must be below the chance. Beyond a debt of 500 the chance is 3 for each full hundred
  // above five: -699 counts as six hundreds and gives 3, -1000 gives 3 x (10 - 5) = 15.
  const MoneyCase money[] = {{0, std::nullopt}, {-500, std::nullopt}, {-501, 0},  {-599, 0}, {-600, 3},
                             {-699, 3},         {-1000, 15},          {-2500, 60}};
  for (const MoneyCase& c : money) {
    SCOPED_TRACE("money " + std::to_string(c.money));
    EXPECT_EQ(mandate::money_downfall_chance(c.money), c.chance);
  }
  struct StatCase {
    float value;
    std::optional<int> chance;
  };
  // The value is cut to a whole number first, so 19.99 counts as 19 and gives 3 x (20 - 19) = 3,
  // and 0.5 counts as 0 and gives 60. Exactly 20 is not low enough to be tested.
  const StatCase stats[] = {{20.0f, std::nullopt},
                            {55.0f, std::nullopt},
                            {19.99f, 3},
                            {19.5f, 3},
                            {19.0f, 3},
                            {10.0f, 30},
                            {0.5f, 60},
                            {0.0f, 60}};
  for (const StatCase& c : stats) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    EXPECT_EQ(mandate::stat_downfall_chance(c.value), c.chance);
  }
}

TEST(CountryRating, MedalPerTwentyPointsFromSixty) {
  // The medal is sum / 20 - 2 in whole numbers, held between 0 and 8: 199 gives 9 - 2 = 7, 200
  // gives 8, and 999 stays at 8.
  const std::pair<int, int> cases[] = {{-40, 0}, {59, 0},  {60, 1},  {79, 1},
                                       {80, 2},  {199, 7}, {200, 8}, {999, 8}};
  for (const auto& [sum, medal] : cases) EXPECT_EQ(mandate::medal_index(sum), medal) << "sum " << sum;
  // Money counts in whole hundreds cut towards zero, and the sum is cut too.
  EXPECT_EQ(mandate::rating_sum(30.5f, 30.4f, 30.0f, 199), 91);
  // Cut towards zero, -199 counts as -1, hence 90 - 1 = 89; rounding down would make it -2 and the
  // sum 88.
  EXPECT_EQ(mandate::rating_sum(30.0f, 30.0f, 30.0f, -199), 89);
}

TEST(MonthEnd, YearlyEventsAndAchievementTiers) {
  // The result is an event number, so the 0 after a full year is a real event and must not be
  // confused with the empty result of months 11 and 13.
  EXPECT_EQ(mandate::yearly_event_after(6), 1);
  EXPECT_EQ(mandate::yearly_event_after(18), 1);
  EXPECT_EQ(mandate::yearly_event_after(12), 0);
  EXPECT_EQ(mandate::yearly_event_after(24), 0);
  EXPECT_EQ(mandate::yearly_event_after(11), std::nullopt);
  EXPECT_EQ(mandate::yearly_event_after(13), std::nullopt);

  // The first argument is the tier already stored, and the result is the next tier if the month is
  // late enough for it. Tier 2 needs month 25 and tier 4 needs month 61; after tier 4 nothing
  // follows.
  EXPECT_EQ(mandate::month_achievement_tier(0, 9), std::nullopt);
  EXPECT_EQ(mandate::month_achievement_tier(0, 10), 1);
  EXPECT_EQ(mandate::month_achievement_tier(0, 70), 1);  // one tier per month end
  EXPECT_EQ(mandate::month_achievement_tier(1, 24), std::nullopt);
  EXPECT_EQ(mandate::month_achievement_tier(1, 25), 2);
  EXPECT_EQ(mandate::month_achievement_tier(2, 40), 3);
  EXPECT_EQ(mandate::month_achievement_tier(3, 60), std::nullopt);
  EXPECT_EQ(mandate::month_achievement_tier(3, 61), 4);
  EXPECT_EQ(mandate::month_achievement_tier(4, 200), std::nullopt);

  // The term number must match exactly.
  EXPECT_EQ(mandate::election_achievement_tier(0, 2), 1);
  // Unlike a month tier, a term tier is not made up for later: with tier 0 stored, term 3 gives
  // nothing although term 2 would have given tier 1.
  EXPECT_EQ(mandate::election_achievement_tier(0, 3), std::nullopt);
  EXPECT_EQ(mandate::election_achievement_tier(1, 5), 2);
  EXPECT_EQ(mandate::election_achievement_tier(1, 6), std::nullopt);
  EXPECT_EQ(mandate::election_achievement_tier(2, 10), 3);
  EXPECT_EQ(mandate::election_achievement_tier(3, 20), 4);
  EXPECT_EQ(mandate::election_achievement_tier(4, 20), std::nullopt);
}

// ---- In a scene -----------------------------------------------------------------------------------

// The statistics panel as the office lays it out: 0..100 groups [track, bar, percent, arrow], the
// money group [label, arrow, bar], the month and term labels, the medal and the reporter.
void build_panel(engine::Engine&, engine::Object& root) {
  // The reporter test looks this component up from the month label, so the panel has to hold one.
  root.add_child("Leaderboard").add_component<mandate::Leaderboard>();
  engine::Object& state1 = root.add_child("state1");
  const char* groups[] = {"1_popularity", "2_power", "3_diplomacy"};
  for (int i = 0; i < 3; ++i) {
    engine::Object& g = state1.add_child(groups[i]);
    g.add_child("track");
    engine::Object& bar = g.add_child("bar");
    // The place is away from the origin, so the drift test can tell that the bar is moved relative
    // to where the scene put it.
    bar.set_local_position({0.5f, -0.2f, 0.0f});
    bar.add_component<engine::Sprite>("ui/bar_fill");
    bar.add_component<ingame_stat_bar>();
    engine::Object& percent = g.add_child("percent");
    percent.add_component<engine::Label>();
    percent.add_component<mandate::ingame_stat_percent>();
    engine::Object& arrow = g.add_child("arrow");
    arrow.add_component<engine::Sprite>("ui/arrow_up");
    arrow.add_component<mandate::ingame_arrow>();
  }
  // The money group has to come after the three statistics: the bars take their random numbers in
  // tree order, and the tests queue those of money last.
  engine::Object& state2 = root.add_child("state2");
  engine::Object& money = state2.add_child("0_money");
  engine::Object& label = money.add_child("money");
  label.add_component<engine::Label>();
  label.add_component<mandate::ingame_money>();
  engine::Object& arrow = money.add_child("arrow");
  arrow.add_component<engine::Sprite>("ui/arrow_up");
  arrow.add_component<mandate::ingame_arrow>();
  money.add_child("bar").add_component<ingame_stat_bar>();
  engine::Object& month = root.add_child("month_num");
  month.add_component<engine::Label>();
  month.add_component<mandate::ingame_month>();
  engine::Object& term = root.add_child("reelection_num");
  term.add_component<engine::Label>();
  term.add_component<mandate::ingame_reelection>();
  engine::Object& medal = root.add_child("medal");
  medal.add_component<engine::Sprite>();
  medal.add_component<mandate::ingame_medal>();
}

class StatsScene : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine().scenes().add("panel", build_panel);
    // An empty scene to go to, so that a test can leave the panel before its ten seconds are over
    // or come back to a newly built one.
    engine().scenes().add("elsewhere", [](engine::Engine&, engine::Object&) {});
  }

  // A term of `leader` in `month` with 30 of each statistic and 150 money, saved and in the record.
  void term(int leader, int month) {
    // The record and the save get equal values, so a test can change one side alone and see which
    // one a component reads. presidentnum must be the leader used in the keys, because key()
    // builds its names from it.
    Global::presidentnum = leader;
    Global::month = month;
    Global::money = 150;
    Global::popularity = Global::power = Global::diplomacy = 30.0f;
    // The abilities differ so that a bar using the wrong one misses its expected value: charm 4
    // gives popularity 0.2 x 4 = 0.8, charisma 3 gives power 0.6, diplomatic_power 2 gives
    // diplomacy 0.4, and economic_power 5 brings 100 money.
    Global::economic_power = 5;
    Global::charm = 4;
    Global::charisma = 3;
    Global::diplomatic_power = 2;
    Global::balloonstate = -1;
    engine::Store& s = engine().store();
    const std::string n = std::to_string(leader);
    s.set_int("month_" + n, month);
    s.set_int("money_" + n, 150);
    s.set_float("popularity_" + n, 30.0f);
    s.set_float("power_" + n, 30.0f);
    s.set_float("diplomacy_" + n, 30.0f);
    // 0 means that this month's drift is still due, and it becomes 1 once the drift has been
    // applied. Tests that want no drift store 1 before they enter.
    s.set_int("trans_" + n, 0);
    s.set_int("election_" + n, 1);
  }
  void enter() {
    engine().scenes().load("panel");
    step();
  }
  void leave() {
    engine().scenes().load("elsewhere");
    step();
  }
  // The panel must be loaded before this is called, as the results of the two lookups are used
  // without a test for null.
  ingame_stat_bar& bar(const std::string& group) {
    return *engine().find(group + "/bar")->get_component<ingame_stat_bar>();
  }
  std::string key(const std::string& base) const { return base + std::to_string(Global::presidentnum); }
  float fkey(const std::string& base) { return engine().store().get_float(key(base)); }
  int ikey(const std::string& base) { return engine().store().get_int(key(base)); }
};

TEST_F(StatsScene, DriftComesAfterTenSecondsWithTheDrawsOfEachBar) {
  term(3, 20);
  enter();
  // Each bar draws its own r in tree order; money then draws its income.
  for (int v : {-50, -21, -30, -40, 70}) engine().random().queue_int(v);
  // Just short of ten seconds nothing may have changed; the 0.2 below carry the time past the
  // limit.
  wait(9.9);
  EXPECT_EQ(ikey("trans_"), 0);
  EXPECT_FLOAT_EQ(Global::popularity, 30.0f);
  wait(0.2);
  // Five numbers serve four bars: money takes -40 as its own r, which leaves its sum untouched,
  // and then 70 as income. An empty queue shows that all five were drawn.
  EXPECT_EQ(engine().random().queued(), 0u);
  EXPECT_EQ(ikey("trans_"), 1);
  // 30 + 0.1 r - 0.02 + 0.2 x ability - 2.0
  EXPECT_NEAR(Global::popularity, 30.0f - 5.0f - 0.02f + 0.8f - 2.0f, 1e-4f);
  EXPECT_NEAR(Global::power, 30.0f - 2.1f - 0.02f + 0.6f - 2.0f, 1e-4f);
  EXPECT_NEAR(Global::diplomacy, 30.0f - 3.0f - 0.02f + 0.4f - 2.0f, 1e-4f);
  EXPECT_EQ(Global::money, 150 + 70 + 100);
  EXPECT_FLOAT_EQ(fkey("popularity_"), Global::popularity);
  EXPECT_FLOAT_EQ(fkey("diplomacy_"), Global::diplomacy);
  EXPECT_EQ(ikey("money_"), Global::money);
  // The bar grows from a fixed left end.
  const engine::Object& pop = *engine().find("1_popularity/bar");
  EXPECT_NEAR(pop.local_scale().x, Global::popularity / 100.0f, 1e-6f);
  // The half width of the full bar is 1.075. At 23.78 the centre lies at 0.5 - 1.075 + 0.256 =
  // -0.319 and the scaled half width is 0.256, so the left end stays at -0.575 for any value.
  EXPECT_NEAR(pop.local_position().x, 0.5f - 1.075f + 1.075f * Global::popularity / 100.0f, 1e-5f);
  EXPECT_FLOAT_EQ(pop.local_position().y, -0.2f);
  EXPECT_FLOAT_EQ(pop.local_position().z, -0.05f);
}

TEST_F(StatsScene, LeadersWithARuleSkipOrDoubleWithTheirExtraDraw) {
  struct Case {
    int leader;
    const char* still;  // the statistic that stands still this month, if any
    bool doubled;       // the income draw doubled
  };
  const Case cases[] = {
      {1, "popularity", false}, {5, "power", false}, {2, "diplomacy", false}, {0, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("leader " + std::to_string(c.leader));
    term(c.leader, 1);
    enter();
    // popularity, power, diplomacy: r then (for the rule's leader) the skip draw 0; money: r, r1, lucky draw.
    engine::Random& rnd = engine().random();
    for (const char* stat : {"popularity", "power", "diplomacy"}) {
      rnd.queue_int(-30);
      // Queued numbers are handed out in order, so the skip draw must directly follow the r of its
      // own bar; anywhere else another draw would take it.
      if (c.still != nullptr && std::string(c.still) == stat) rnd.queue_int(0);
    }
    // This first number is money's own r and does not enter the sum. With 60 as income the lucky
    // leader ends at 150 + 2 x 60 + 100 = 370, the others at 310.
    rnd.queue_int(-30);
    rnd.queue_int(60);
    if (c.leader == 0) rnd.queue_int(0);
    wait(10.1);
    // The statistics that move end between 27.3 and 27.7, above the limit of 20, so no downfall
    // roll takes a number from the queue.
    EXPECT_EQ(rnd.queued(), 0u);
    const float pop = Global::popularity, pow = Global::power, dip = Global::diplomacy;
    EXPECT_EQ(pop == 30.0f, c.still != nullptr && std::string(c.still) == "popularity");
    EXPECT_EQ(pow == 30.0f, c.still != nullptr && std::string(c.still) == "power");
    EXPECT_EQ(dip == 30.0f, c.still != nullptr && std::string(c.still) == "diplomacy");
    EXPECT_EQ(Global::money, 150 + (c.doubled ? 120 : 60) + 100);
    EXPECT_EQ(ikey("trans_"), 1);
    leave();
  }
}

TEST_F(StatsScene, LeavingBeforeTenSecondsLeavesTheDriftDueAndItComesOnceOnTheNextVisit) {
  term(3, 4);
  enter();
  wait(9.5);
  leave();
  EXPECT_EQ(ikey("trans_"), 0);
  EXPECT_FLOAT_EQ(fkey("popularity_"), 30.0f);
  EXPECT_EQ(ikey("money_"), 150);

  enter();
  wait(10.1);
  EXPECT_EQ(ikey("trans_"), 1);
  const float pop = fkey("popularity_");
  const int money = ikey("money_");
  // No draws are queued here, so just the direction is checked. Even the best draw lowers
  // popularity in month 4: -2.1 - 0.4 + 0.8 = -1.7.
  EXPECT_LT(pop, 30.0f);
  EXPECT_GT(money, 150);
  // With trans_3 now at 1, neither a longer stay nor the new visit further down may apply the
  // drift again.
  wait(30.0);
  EXPECT_FLOAT_EQ(fkey("popularity_"), pop);
  EXPECT_EQ(ikey("money_"), money);
  leave();
  enter();
  wait(15.0);
  EXPECT_FLOAT_EQ(fkey("popularity_"), pop);
  EXPECT_EQ(ikey("money_"), money);
}

TEST_F(StatsScene, ALowStatisticRollsForDownfallAndReportsItsAchievementOnce) {
  term(3, 1);
  Global::popularity = 10.0f;  // 7.7 after the drift: 3 x (20 - 7) = 39 %
  Global::diplomacy = 60.0f;
  Global::money = -1000;  // -850 after the income: 3 x (-5 + 8) = 9 %
  enter();
  engine::Random& rnd = engine().random();
  for (int v : {-30, -30, -30, -30, 50}) rnd.queue_int(v);  // the drift
  // Only popularity and money are low enough to roll (power 27.5, diplomacy 57.7), in bar order.
  rnd.queue_int(38);  // popularity: 38 < 39 falls
  rnd.queue_int(8);   // money: 8 < 9 falls too and, being later, decides
  wait(10.2);
  EXPECT_EQ(rnd.queued(), 0u);
  EXPECT_EQ(Global::balloonstate, 14);
  // dienum holds the cause of the fall: 0 for money, which replaces the 1 of popularity because it
  // is tested later. Both achievements are still stored and reported, in the order of the tests.
  EXPECT_EQ(Global::dienum, 0);
  EXPECT_EQ(engine().store().get_int("die_Achievement_1"), 1);
  EXPECT_EQ(engine().store().get_int("die_Achievement_0"), 1);
  const auto& reports = mandate::achievement_reports(engine());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].setting, "achievement_national_bullying");
  EXPECT_EQ(reports[1].setting, "achievement_economy_beggar");

  // Another fall by popularity later reports nothing new; a roll at the chance itself is no fall.
  leave();
  // term() puts money back to 150 and the other statistics to 30, so from here on popularity alone
  // is low enough to roll.
  term(3, 2);
  Global::popularity = 9.0f;
  Global::balloonstate = -1;
  enter();
  for (int v : {-30, -30, -30, -30, 50}) rnd.queue_int(v);
  // 9 - 3.0 - 0.2 + 0.8 = 6.6 gives a chance of 3 x (20 - 6) = 42, so a roll of 0 falls.
  // die_Achievement_1 is already 1, which keeps the report list at two.
  rnd.queue_int(0);
  wait(10.2);
  EXPECT_EQ(Global::balloonstate, 14);
  EXPECT_EQ(Global::dienum, 1);
  EXPECT_EQ(mandate::achievement_reports(engine()).size(), 2u);

  leave();
  term(3, 3);
  Global::popularity = 19.0f;  // 16.7 after the drift: 3 x (20 - 16) = 12 %
  enter();
  for (int v : {-30, -30, -30, -30, 50}) rnd.queue_int(v);
  // The roll equals the chance of 12 and must be below it to count, so balloonstate stays at -1.
  rnd.queue_int(12);
  wait(10.2);
  EXPECT_EQ(Global::balloonstate, -1);
}

TEST_F(StatsScene, MoneyNearTheIntLimitHoldsThereInsteadOfWrappingIntoADebt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  term(3, 1);
  // The income of 199 would pass the limit by 99, so the sum has to stop at the maximum in the
  // record and in the save.
  Global::money = kMax - 100;
  enter();
  for (int v : {-30, -30, -30, -30, 99}) engine().random().queue_int(v);  // income 99 + 100
  wait(10.2);
  EXPECT_EQ(Global::money, kMax);
  EXPECT_EQ(ikey("money_"), kMax);
  EXPECT_EQ(Global::balloonstate, -1) << "a wrapped income would have tested a debt for downfall";
  EXPECT_EQ(engine().random().queued(), 0u);

  // This call adds 1000 where there is room, as the next test shows; at the limit the money must
  // stay as it is.
  bar("0_money").resurrectionTrans();
  EXPECT_EQ(Global::money, kMax);
  // Taking 200 from 100 above the minimum would go 100 too far. The two frames below are needed
  // because a document's money arrives late in the save and later still in the record.
  Global::money = kMin + 100;
  engine().random().queue_int(3);
  bar("0_money").documenttrans(-200.0f);
  step(2);
  EXPECT_EQ(Global::money, kMin);
  EXPECT_EQ(ikey("money_"), kMin);
}

TEST_F(StatsScene, EventChangesAreClampedStoredAndDrawnAFrameLater) {
  term(4, 1);
  // With the drift marked as done, no monthly change and none of its draws mix with the event
  // calls.
  engine().store().set_int("trans_4", 1);
  enter();
  ingame_stat_bar& pop = bar("1_popularity");
  // 30 + 85 = 115 is cut to 100. The record and the save have the new value as soon as the call
  // returns; the sprite alone lags behind.
  pop.rantrans(85.0f);
  EXPECT_FLOAT_EQ(Global::popularity, 100.0f);
  EXPECT_FLOAT_EQ(fkey("popularity_"), 100.0f);
  EXPECT_FLOAT_EQ(engine().find("1_popularity/bar")->local_scale().x, 0.3f) << "drawn only a frame later";
  step(2);
  EXPECT_FLOAT_EQ(engine().find("1_popularity/bar")->local_scale().x, 1.0f);
  // 30 - 45 = -15 is cut to 0, which also gives the revival below a known start.
  bar("2_power").selftrans(-45.0f);
  EXPECT_FLOAT_EQ(Global::power, 0.0f);
  EXPECT_FLOAT_EQ(fkey("power_"), 0.0f);

  // Leader 4 doubles a document one time in ten.
  engine().random().queue_int(0);
  // The draw 0 doubles the 5, so 30 + 10 = 40; the draw 1 after it leaves the 5 as it is, so 40 +
  // 5 = 45.
  bar("3_diplomacy").documenttrans(5.0f);
  EXPECT_FLOAT_EQ(Global::diplomacy, 40.0f);
  engine().random().queue_int(1);
  bar("3_diplomacy").documenttrans(5.0f);
  EXPECT_FLOAT_EQ(Global::diplomacy, 45.0f);

  // A document's money reaches the save a frame later and the record after a further moment.
  engine().random().queue_int(3);
  bar("0_money").documenttrans(-200.0f);
  // Other than with the statistics, the record is still old when the call returns. The save gets
  // 150 - 200 = -50 first and the record follows, so code that reads Global::money in between sees
  // the old sum.
  EXPECT_EQ(Global::money, 150);
  step();
  EXPECT_EQ(ikey("money_"), -50);
  step();
  EXPECT_EQ(Global::money, -50);

  // Popularity is full and stays at 100, power goes from 0 to 20, and money goes from -50 to 950.
  // This time the money is in the record and the save at once.
  bar("1_popularity").resurrectionTrans();
  EXPECT_FLOAT_EQ(Global::popularity, 100.0f);
  bar("2_power").resurrectionTrans();
  EXPECT_FLOAT_EQ(Global::power, 20.0f);
  bar("0_money").resurrectionTrans();
  EXPECT_EQ(Global::money, 950);
  EXPECT_EQ(ikey("money_"), 950);
}

TEST_F(StatsScene, LabelsShowTheValuesAndTheArrowOnlyFromTheSecondChange) {
  term(3, 7);
  engine().store().set_int("trans_3", 1);
  engine().store().set_int("election_3", 5);
  engine().store().set_int("election_Achievement", 1);
  // Just the save is changed, while the record keeps 30. The medal is therefore rated from the
  // saved values, and the percent label shows the record.
  engine().store().set_float("popularity_3", 70.0f);  // rating 70 + 30 + 30 + 1 = 131: medal 4
  enter();
  step(2);
  EXPECT_EQ(text("1_popularity/percent"), "30 %");
  EXPECT_EQ(text("month_num"), "7");
  EXPECT_EQ(text("reelection_num"), "5");
  EXPECT_EQ(text("0_money/money"), "150");
  EXPECT_EQ(engine().find("medal")->get_component<engine::Sprite>()->picture, "medals/medal_4");
  // Term 5 with tier 1 stored reaches tier 2, which is both stored and reported on entering.
  EXPECT_EQ(engine().store().get_int("election_Achievement"), 2);
  ASSERT_EQ(mandate::achievement_reports(engine()).size(), 1u);
  EXPECT_EQ(mandate::achievement_reports(engine())[0].setting, "achievement_fifth_challenge");
  EXPECT_EQ(drive("active 1_popularity/arrow"), "false") << "the first display shows no arrow";

  // 28.25 is exact as a float, so it is a true tie between 28.2 and 28.3 and the even digit wins.
  // It is also below the 30 shown before, so the arrow must point down.
  Global::popularity = 28.25f;  // shown rounded, halves to even
  step(3);
  EXPECT_EQ(text("1_popularity/percent"), "28.2 %");
  EXPECT_EQ(drive("active 1_popularity/arrow"), "true");
  EXPECT_FALSE(engine().find("1_popularity/arrow")->get_component<mandate::ingame_arrow>()->upbool);

  // Any change of the money is shown and stored by its label.
  Global::money = 420;
  step();
  EXPECT_EQ(text("0_money/money"), "420");
  EXPECT_EQ(ikey("money_"), 420);
  auto& label = *engine().find("0_money/money")->get_component<mandate::ingame_money>();
  // temptrans() saves this amount before it returns; the record, the text and the arrow follow
  // within the next two frames.
  label.tempmoney = 100;
  label.temptrans();
  EXPECT_EQ(ikey("money_"), 100);
  step(2);
  EXPECT_EQ(Global::money, 100);
  EXPECT_EQ(text("0_money/money"), "100");
  EXPECT_FALSE(engine().find("0_money/arrow")->get_component<mandate::ingame_arrow>()->upbool);

  // At term 6 with tier 1 stored, nothing is reached.
  leave();
  // Term 5 has gone by without its tier, and term 6 does not make up for it. The one report
  // counted below is left from the first visit.
  engine().store().set_int("election_3", 6);
  engine().store().set_int("election_Achievement", 1);
  enter();
  EXPECT_EQ(engine().store().get_int("election_Achievement"), 1);
  EXPECT_EQ(mandate::achievement_reports(engine()).size(), 1u);
}

// A game service that remembers what it was sent.
class RecordingService final : public engine::GameService {
 public:
  // Calls are kept in the order they arrive, so a test can check how many there were as well as
  // their contents.
  std::vector<std::pair<std::string, double>> achievements;
  std::vector<std::pair<std::string, std::int64_t>> scores;
  void sign_in(std::function<void(bool)> done) override { done(false); }
  // The service stays signed out, yet the test below still receives an achievement and scores, so
  // sending does not wait for a sign-in.
  bool signed_in() const override { return false; }
  void report_achievement(const std::string& id, double percent) override {
    achievements.emplace_back(id, percent);
  }
  void report_score(const std::string& board, std::int64_t score) override {
    scores.emplace_back(board, score);
  }
  void show_achievements() override {}
  void show_leaderboard() override {}
  void tick() override {}
};

TEST_F(StatsScene, ReporterSendsKnownStepsCompleteAndTheBestTermOverAllTwelveLeaders) {
  auto service = std::make_unique<RecordingService>();
  // The reference is taken before the move, because the pointer is empty afterwards and the engine
  // owns the service from then on.
  RecordingService& sent = *service;
  engine().set_game_service(std::move(service));
  engine().store().set_int("month_2", 40);
  engine().store().set_int("month_5", 12);
  engine().store().set_int("month_7", 120);  // the later six leaders count as the first six do
  term(3, 1);
  engine().store().set_int("trans_3", 1);
  enter();
  mandate::Leaderboard& board = *mandate::find_leaderboard(*engine().find("month_num"));
  board.die_Achievement(3);
  board.die_Achievement(4);
  board.month_Achievement(0);
  board.disaster_Achievement();
  // Four reports are on the list, but a single one goes on to the service, sent as 100 percent
  // done.
  ASSERT_EQ(sent.achievements.size(), 1u);
  EXPECT_EQ(sent.achievements[0].first, "achievement_global_bullying");
  EXPECT_EQ(sent.achievements[0].second, 100.0);
  EXPECT_EQ(mandate::achievement_reports(engine()).size(), 4u);
  // The score goes out by itself within about two seconds of entering, and just once. The best of
  // 40, 12, 120 and leader 3's own month 1 is 120.
  wait(2.1);
  ASSERT_EQ(sent.scores.size(), 1u);
  EXPECT_EQ(sent.scores[0].second, 120);

  // The best stored term wins wherever it is among the twelve; missing months read as 0.
  struct Case {
    std::vector<std::pair<int, int>> months;  // leader, stored month
    int score;
  };
  // The best month sits at the last leader, on either side of the middle, and at the first leader,
  // beating its rival by a single month in two cases. With nothing stored a score of 0 is still
  // sent.
  const std::vector<Case> cases = {
      {{{11, 75}, {0, 3}}, 75},
      {{{6, 61}, {5, 60}}, 61},
      {{{0, 44}, {11, 43}}, 44},
      {{}, 0},
  };
  for (const Case& c : cases) {
    // The months of the earlier part and of the previous case must go first, or the 120 of leader
    // 7 would win each time.
    for (int i = 0; i < 12; ++i) engine().store().remove("month_" + std::to_string(i));
    for (const auto& [leader, month] : c.months)
      engine().store().set_int("month_" + std::to_string(leader), month);
    // Emptied so that the one entry expected below can only come from this call, which sends
    // without waiting for a frame.
    sent.scores.clear();
    board.SendBoardScore();
    ASSERT_EQ(sent.scores.size(), 1u);
    EXPECT_EQ(sent.scores[0].second, c.score) << c.months.size() << " leaders stored";
  }
}

}  // namespace
