// Scoring of a finished minigame: the multipliers, rank and formulas as tables, the worked example,
// and in a scene the result popup's labels, arrows and counts and the month end behind its OK.
#include <gtest/gtest.h>

#include "core/director/gm.hpp"
#include "core/global.hpp"
#include "core/leaderboard.hpp"
#include "core/popups/balloonstate.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"
#include "turn/result/result_components.hpp"
#include "turn/result/scoring.hpp"
#include "turn/stats/stat_components.hpp"

namespace {

using GlobalMember::Global;
using namespace mandate;

// ---- Arithmetic -----------------------------------------------------------------------------------

TEST(ResultScoring, WorkedExampleOfATaxIncrease) {
  const float m = expected_successes(0, false, 10);
  ASSERT_EQ(m, 70.0f);
  const float p = quality_multiplier(60, 5, m);
  const float c = combo_multiplier(20, m * 0.5f);
  EXPECT_EQ(p, 1.55f);
  EXPECT_EQ(c, 1.2f);
  EXPECT_EQ(raw_change(0, 0, p, c, 8, m, 0), 284.0f);
  EXPECT_EQ(applied_change(284.0f), 568.0f);
  EXPECT_EQ(raw_change(0, 1, p, c, 8, m, 0), -1.7f);
  EXPECT_EQ(raw_change(0, 2, p, c, 8, m, 0), -1.5f);
  EXPECT_EQ(raw_change(0, 3, p, c, 8, m, 0), 3.8f);
  EXPECT_EQ(applied_change(-1.7f), -1.7f);
  EXPECT_EQ(applied_change(3.8f), 7.6f);
}

TEST(ResultScoring, QualityMultiplierBoundaries) {
  struct Case {
    int perfect, miss;
    float m, p;
  };
  const Case cases[] = {
      {70, 0, 70, 1.7f},   // exactly M
      {73, 1, 70, 1.7f},   // flawless once the misses are paid for
      {72, 1, 70, 1.65f},  // one short of that: 72 > 66.5
      {95, 0, 100, 1.6f},  // exactly 0.95 M is not above it
      {96, 0, 100, 1.65f}, {91, 0, 100, 1.6f}, {90, 0, 100, 1.55f}, {86, 0, 100, 1.55f}, {81, 0, 100, 1.5f},
      {76, 0, 100, 1.45f}, {71, 0, 100, 1.4f}, {66, 0, 100, 1.3f},  {61, 0, 100, 1.2f},  {60, 0, 100, 1.1f},
      {56, 0, 100, 1.1f},  {55, 0, 100, 1.0f}, {0, 9, 100, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("perfect " + std::to_string(c.perfect) + " miss " + std::to_string(c.miss));
    EXPECT_EQ(quality_multiplier(c.perfect, c.miss, c.m), c.p);
  }
}

TEST(ResultScoring, RunMultiplierAndRankBoundaries) {
  // maxcombo 50: the rows switch strictly above 42.5, 35, 27.5 and 20, and at 50 itself.
  const std::pair<int, float> runs[] = {{51, 1.5f}, {50, 1.5f}, {49, 1.4f}, {43, 1.4f},
                                        {42, 1.3f}, {36, 1.3f}, {35, 1.2f}, {28, 1.2f},
                                        {27, 1.1f}, {21, 1.1f}, {20, 1.0f}, {0, 1.0f}};
  for (const auto& [combo, c] : runs) EXPECT_EQ(combo_multiplier(combo, 50.0f), c) << "combo " << combo;
  const std::pair<int, int> ranks[] = {{70, 0}, {80, 0}, {69, 1}, {57, 1}, {56, 2}, {43, 2}, {42, 3}, {0, 3}};
  for (const auto& [perfect, rank] : ranks)
    EXPECT_EQ(rank_of_play(perfect, 70.0f), rank) << "perfect " << perfect;
}

TEST(ResultScoring, ExpectedSuccessesByClearAndMonth) {
  EXPECT_EQ(expected_successes(3, false, 29), 100.0f);
  EXPECT_EQ(expected_successes(3, false, 30), 110.0f);
  EXPECT_EQ(expected_successes(3, true, 5), 130.0f);
  EXPECT_EQ(expected_successes(7, false, 1), 20.0f);
  EXPECT_EQ(expected_successes(11, false, 60), 100.0f);
  EXPECT_EQ(expected_successes(11, true, 61), 110.0f);
}

TEST(ResultScoring, LossesSoftenWithPlayAndGainsCarryTheFever) {
  // The weakest play of a tax increase: exactly 150 money, the full losses.
  EXPECT_EQ(raw_change(0, 0, 1.0f, 1.0f, 0, 70.0f, 0), 150.0f);
  EXPECT_EQ(raw_change(0, 1, 1.0f, 1.0f, 0, 70.0f, 0), -2.7f);
  EXPECT_EQ(raw_change(0, 1, 1.7f, 1.5f, 0, 70.0f, 0), -1.6f);
  // Fever adds F / M to a gain and trunc(50 F / M) to money, never anything to a loss.
  EXPECT_EQ(raw_change(0, 3, 1.0f, 1.0f, 35, 70.0f, 0), 2.5f);
  EXPECT_EQ(raw_change(0, 0, 1.0f, 1.0f, 35, 70.0f, 0), 175.0f);
  EXPECT_EQ(raw_change(0, 1, 1.0f, 1.0f, 35, 70.0f, 0), -2.7f);
  // Costs are plain costs, untouched by play and never doubled.
  const std::pair<int, float> costs[] = {{1, -100.0f}, {2, -200.0f}, {4, -50.0f},
                                         {5, -60.0f},  {7, -150.0f}, {11, -80.0f}};
  for (const auto& [game, cost] : costs) {
    EXPECT_EQ(raw_change(game, 0, 1.7f, 1.5f, 20, 50.0f, 0), cost) << "minigame " << game;
    EXPECT_EQ(applied_change(cost), cost);
  }
  // Zero changes stay zero.
  EXPECT_EQ(raw_change(6, 3, 1.7f, 1.5f, 20, 40.0f, 0), 0.0f);
  EXPECT_EQ(raw_change(7, 1, 1.7f, 1.5f, 20, 40.0f, 0), 0.0f);
}

TEST(ResultScoring, PublicWorksIsAGambleForMoneyAndPopularity) {
  struct Case {
    int winran;
    float p, c;
    float money, popularity;
  };
  const Case cases[] = {
      {5, 1.0f, 1.0f, 80.0f, 3.5f},     // lowest win
      {9, 1.7f, 1.5f, 204.0f, 8.9f},    // trunc(204.0), round1(8.925)
      {4, 1.0f, 1.0f, -130.0f, -5.0f},  // highest loss: -50 + trunc(-80)
      {0, 1.7f, 1.0f, -97.0f, -2.9f},   // -50 + trunc(-47.06), round1(-2.94)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("winran " + std::to_string(c.winran) + " P " + std::to_string(c.p));
    EXPECT_EQ(raw_change(3, 0, c.p, c.c, 0, 100.0f, c.winran), c.money);
    EXPECT_NEAR(raw_change(3, 1, c.p, c.c, 0, 100.0f, c.winran), c.popularity, 1e-6f);
    EXPECT_EQ(arrow_up(3, 1, c.winran), c.winran > 4);
  }
  // Power and diplomacy do not gamble.
  EXPECT_EQ(raw_change(3, 2, 1.0f, 1.0f, 0, 100.0f, 0), 1.5f);
  EXPECT_EQ(raw_change(3, 3, 1.0f, 1.0f, 0, 100.0f, 9), -2.5f);
}

TEST(ResultScoring, ArrowsFollowTheDirectionOfEachMinigame) {
  // Popularity, power, diplomacy; "u" up, "d" down.
  const char* directions[12] = {"ddu", "udu", "udu", "uud", "uud", "uud",
                                "udu", "uuu", "dud", "uud", "duu", "duu"};
  for (int game = 0; game < 12; ++game) {
    for (int stat = 1; stat <= 3; ++stat) {
      EXPECT_EQ(arrow_up(game, stat, 9), directions[game][stat - 1] == 'u')
          << "minigame " << game << " stat " << stat;
    }
  }
}

// ---- In a scene -----------------------------------------------------------------------------------

// The statistic bars the month end applies to, the month label, the director's music, and the result
// popup "2_result" with its four groups, counts, rank and OK button, under a popup parent.
void build_office(engine::Engine&, engine::Object& root) {
  root.add_child("Leaderboard").add_component<Leaderboard>();
  engine::Object& state1 = root.add_child("state1");
  for (const char* name : {"1_popularity", "2_power", "3_diplomacy"}) {
    engine::Object& g = state1.add_child(name);
    g.add_child("track");
    g.add_child("bar").add_component<ingame_stat_bar>();
  }
  engine::Object& state2 = root.add_child("state2");
  state2.add_child("0_money").add_child("bar").add_component<ingame_stat_bar>();
  engine::Object& month = root.add_child("month_num");
  month.add_component<engine::Label>();
  month.add_component<ingame_month>();
  engine::Object& director = root.add_child("GM");
  director.add_component<engine::AudioPlayer>(GM::default_clips[0], true);
  director.add_component<GM>();

  engine::Object& popups = root.add_child("popup");
  engine::Object& result = popups.add_child("2_result");
  result.set_local_position({8.0f, 0.0f, -2.0f});
  engine::Object& rank = result.add_child("rank");
  rank.add_component<engine::Sprite>("ingame/rank_0");
  rank.add_component<result_rank>();
  for (const char* name : {"0_perfect", "1_miss", "2_combo"}) {
    engine::Object& count = result.add_child(name);
    count.add_component<engine::Label>();
    count.add_component<result_pmc>();
  }
  engine::Object& money = result.add_child("3_money");
  engine::Object& money_num = money.add_child("num");
  money_num.add_component<engine::Label>();
  money_num.add_component<result_num>()._rank = &rank;
  for (const char* name : {"4_popularity", "5_power", "6_diplomacy"}) {
    engine::Object& g = result.add_child(name);
    g.add_child("icon");
    g.add_child("arrow").add_component<engine::Sprite>("ui/arrow_up");
    g.child(1)->add_component<result_arrow>();
    engine::Object& num = g.add_child("num");
    num.add_component<engine::Label>();
    num.add_component<result_num>();
    num.add_component<result_color>();
  }
  engine::Object& ok = result.add_child("ok");
  ok.add_component<engine::TouchArea>(engine::Vec2{2.0f, 1.0f});
  auto& x = ok.add_component<ingame_balloon_x>();
  x._state1 = &state1;
  x._state2 = &state2;
  x._month = &month;
  result.add_component<balloonstate>();
}

class ResultScene : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine().scenes().add("office", build_office);
  }
  // Back from minigame `game` in `month` with the given play; the drift of the month is done.
  void back_from(int game, int month, mandate::PlayCounters play) {
    Global::presidentnum = 6;
    Global::minigamenum = game;
    Global::month = month;
    Global::perfect = play.perfect;
    Global::miss = play.miss;
    Global::combo = play.combo;
    Global::fever = play.fever;
    Global::money = 1000;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::balloonstate = 2;
    engine().store().set_int("trans_6", 1);
    engine().store().set_int("month_6", month);
    engine().scenes().load("office");
    step(3);
  }
  engine::Color arrow_colour(const char* group) {
    return engine().find(std::string(group) + "/arrow")->get_component<engine::Sprite>()->color;
  }
};

TEST_F(ResultScene, ThePopupShowsTheAppliedChangesCountsRankAndArrows) {
  back_from(0, 10, {60, 5, 20, 8});
  EXPECT_EQ(engine().time_scale(), 0.0f);
  // Every gain counts twice and is shown as it counts; losses are shown as they are.
  EXPECT_EQ(text("3_money/num"), "568");
  EXPECT_EQ(text("4_popularity/num"), "-1.7");
  EXPECT_EQ(text("5_power/num"), "-1.5");
  EXPECT_EQ(text("6_diplomacy/num"), "7.6");
  EXPECT_EQ(text("0_perfect"), "60");
  EXPECT_EQ(text("1_miss"), "5");
  EXPECT_EQ(text("2_combo"), "20");
  EXPECT_EQ(engine().find("2_result/rank")->get_component<engine::Sprite>()->picture, "ingame/rank_1");

  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  const engine::Color blue{0.145f, 0.58f, 0.757f, 1.0f};
  EXPECT_EQ(arrow_colour("4_popularity"), red);
  EXPECT_EQ(arrow_colour("6_diplomacy"), blue);
  EXPECT_FLOAT_EQ(engine().find("4_popularity/arrow")->local_rotation().z, 180.0f);
  EXPECT_FLOAT_EQ(engine().find("6_diplomacy/arrow")->local_rotation().z, 0.0f);
  EXPECT_EQ(engine().find("5_power/num")->get_component<engine::Label>()->color, red);
  EXPECT_EQ(engine().find("6_diplomacy/num")->get_component<engine::Label>()->color, blue);
}

TEST_F(ResultScene, OkAppliesTheResultStoresItAndAdvancesTheMonth) {
  back_from(0, 10, {60, 5, 20, 8});
  EXPECT_EQ(tap("2_result/ok"), "ok");
  step();
  EXPECT_EQ(Global::money, 1568);
  EXPECT_FLOAT_EQ(Global::popularity, 48.3f);
  EXPECT_FLOAT_EQ(Global::power, 48.5f);
  EXPECT_FLOAT_EQ(Global::diplomacy, 57.6f);
  engine::Store& s = engine().store();
  EXPECT_EQ(s.get_int("money_6"), 1568);
  EXPECT_FLOAT_EQ(s.get_float("popularity_6"), 48.3f);
  EXPECT_FLOAT_EQ(s.get_float("power_6"), 48.5f);
  EXPECT_FLOAT_EQ(s.get_float("diplomacy_6"), 57.6f);
  EXPECT_EQ(Global::month, 11);
  EXPECT_EQ(s.get_int("month_6"), 11);
  EXPECT_EQ(text("month_num"), "11");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  // The office theme plays at the pitch of the new month (autumn: 0.8).
  EXPECT_FLOAT_EQ(engine().find("GM")->get_component<engine::AudioPlayer>()->pitch(), 0.8f);
  // Month 10 was reached before: the achievement's first tier comes three seconds later.
  EXPECT_TRUE(achievement_reports(engine()).empty());
  wait(3.1);
  ASSERT_EQ(achievement_reports(engine()).size(), 1u);
  EXPECT_EQ(achievement_reports(engine())[0].setting, "achievement_national_operation_beginner");
  EXPECT_EQ(s.get_int("month_Achievement"), 1);
}

TEST_F(ResultScene, TheAdvertisementDoublesOnlyTheFirstChangeAndOnlyAGain) {
  struct Case {
    int game;
    float popularity;  // the first change applied
    float power;
  };
  // Television: popularity gains (doubled again), power loses. Tax increase: popularity loses, so the
  // doubling is spent on it and power's loss stays as it is.
  const Case cases[] = {{6, 50.0f + 2.0f * 7.0f, 50.0f - 4.0f}, {0, 50.0f - 2.7f, 50.0f - 2.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("minigame " + std::to_string(c.game));
    back_from(c.game, 3, {0, 0, 0, 0});
    Global::resultAdsBool = true;
    tap("2_result/ok");
    EXPECT_FALSE(Global::resultAdsBool);
    EXPECT_NEAR(Global::popularity, c.popularity, 1e-4f);
    EXPECT_NEAR(Global::power, c.power, 1e-4f);
  }
}

TEST_F(ResultScene, YearlyEventsFollowTheResultsOfTheSixthAndTwelfthMonths) {
  struct Case {
    int month;
    int popup;
    int s_mininum;
  };
  const Case cases[] = {{6, 20, 1}, {11, -1, -7}, {12, 20, 0}, {18, 20, 1}, {24, 20, 0}, {61, -1, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("month " + std::to_string(c.month));
    back_from(9, c.month, {0, 0, 0, 0});
    Global::S_mininum = -7;
    tap("2_result/ok");
    EXPECT_EQ(Global::balloonstate, c.popup);
    EXPECT_EQ(Global::S_mininum, c.s_mininum);
    // The new month shows at once, also when the hearings follow.
    EXPECT_EQ(text("month_num"), std::to_string(c.month + 1));
    EXPECT_EQ(engine().store().get_int("month_6"), c.month + 1);
  }
}

TEST_F(ResultScene, PublicWorksDrawsForMoneyAndPopularitySeparately) {
  // The money instance comes first in the popup and draws first.
  engine().random().queue_int(7);  // money wins
  engine().random().queue_int(2);  // popularity loses
  back_from(3, 2, {0, 0, 0, 0});
  EXPECT_EQ(engine().random().queued(), 0u);
  EXPECT_EQ(text("3_money/num"), "160");
  EXPECT_EQ(text("4_popularity/num"), "-5");
  EXPECT_FLOAT_EQ(engine().find("4_popularity/arrow")->local_rotation().z, 180.0f);
  EXPECT_FLOAT_EQ(engine().find("5_power/arrow")->local_rotation().z, 0.0f);
  tap("2_result/ok");
  EXPECT_EQ(Global::money, 1160);
  EXPECT_FLOAT_EQ(Global::popularity, 45.0f);
}

}  // namespace
