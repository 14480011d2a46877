// Rewarded bonuses in the office: the result's doubled first gain, the monthly investment, the key for
// every tenth video with its animation, and the review prompt's key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/global.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/services/stand_ins.hpp"
#include "tests/support/headless_game.hpp"
#include "turn/bonuses/rewarded.hpp"

namespace {

using GlobalMember::Global;

constexpr long kVideo = engine::StandInAds::kRewardedTicks + 5;

class BonusesTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    // Global is static and outlives a test, so whatever an earlier test left there has to be
    // overwritten here.
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 3;
    Global::money = 150;
    Global::point = 0;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
  }
  // Replaces the engine's whole ad service, which lets a loop switch outcomes between cases; call
  // it before the tap that starts the video.
  void ads(engine::AdMode mode) {
    engine().set_ads(std::make_unique<engine::StandInAds>(mode, &engine(), engine::AdSettings{}));
  }
  // A visit of the office after this month's drift, with `popup` open.
  void enter(int popup = -1) {
    // With the drift marked as done, the statistics stay at the values a test has set; with 0 they
    // would move after ten seconds of play.
    engine().store().set_int("trans_" + std::to_string(Global::presidentnum), 1);
    engine().store().set_int("money_" + std::to_string(Global::presidentnum), Global::money);
    Global::balloonstate = popup;
    // An earlier popup or key animation may have left the game paused at 0.
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step(3);
  }
  // Fails by exception when the label does not begin with a number.
  float shown(const std::string& path) { return std::stof(text(path)); }
};

TEST_F(BonusesTest, AFinishedVideoDoublesOnlyTheFirstGainAndEndsTheMonth) {
  struct Case {
    engine::AdMode mode;
    bool granted;
  };
  const Case cases[] = {{engine::AdMode::finish, true}, {engine::AdMode::skip, false}, {engine::AdMode::fail, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ads(c.mode);
    Global::minigamenum = 6;  // television: popularity gains, power loses
    Global::perfect = 30;
    Global::miss = 2;
    Global::combo = 10;
    Global::fever = 1;
    // The granted case moves the month to 4 and changes the statistics, so each case sets them
    // afresh, the month in the save too.
    Global::month = 3;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    engine().store().set_int("month_0", 3);
    engine().store().set_int("viewnum", 0);
    enter(2);
    // Read before the tap, because the granted reward closes the popup. Taking the changes from
    // the labels keeps the scoring formulas out of this test.
    const float popularity = shown("4_popularity/num");
    const float power = shown("5_power/num");
    // The case needs a gain followed by a loss; without these signs the doubling checks below
    // would prove nothing.
    ASSERT_GT(popularity, 0.0f);
    ASSERT_LT(power, 0.0f);
    ASSERT_EQ(tap("2_result/ads"), "ok");
    step(kVideo);
    if (c.granted) {
      // A shown gain of 7 must end at 50 + 14 = 64, while a shown loss of 4 ends at 46. The
      // tolerance allows for rounding in the label.
      EXPECT_NEAR(Global::popularity, 50.0f + 2.0f * popularity, 0.06f);
      EXPECT_NEAR(Global::power, 50.0f + power, 0.06f) << "a loss is never doubled, nor a later gain";
      EXPECT_FALSE(Global::resultAdsBool);
      EXPECT_EQ(Global::month, 4);
      EXPECT_EQ(Global::balloonstate, -1);
      EXPECT_EQ(engine().store().get_int("viewnum"), 1);
    } else {
      EXPECT_FLOAT_EQ(Global::popularity, 50.0f);
      EXPECT_EQ(Global::month, 3);
      EXPECT_EQ(Global::balloonstate, 2) << "the result stays open";
      EXPECT_FALSE(Global::resultAdsBool);
      EXPECT_EQ(engine().store().get_int("viewnum"), 0);
    }
  }
}

TEST_F(BonusesTest, InvestmentPaysMoneyAndAPointOnceAMonth) {
  struct Case {
    int leader;
    int gain;
  };
  // Both leaders get the same queued draw of 150; leader 11 is paid it twice, so 150 money becomes
  // 450 instead of 300.
  for (const Case& c : {Case{0, 150}, Case{11, 300}}) {
    SCOPED_TRACE("leader " + std::to_string(c.leader));
    ads(engine::AdMode::finish);
    Global::presidentnum = c.leader;
    Global::money = 150;
    Global::point = 2;
    // True means this month's investment is still to be had; a finished video clears it.
    Global::adsbool = true;
    engine().store().set_int("invest_count", 4);
    engine().store().set_int("investment_Achievement", 0);
    engine().store().set_int("viewnum", 3);
    enter();
    ASSERT_EQ(tap("select/3_invest"), "ok");
    step();
    ASSERT_EQ(Global::balloonstate, 17);
    // The label text holds a backslash and an n for a line break, hence the doubled backslash. The
    // 3 is the number of videos seen so far.
    EXPECT_EQ(text("17_invest/effect"), "money + 100~300\\n3 / 10\\nstat + 1");
    // Queued before the tap so that the investment's own draw takes it.
    engine().random().queue_int(150);
    ASSERT_EQ(tap("17_invest/start"), "ok");
    step(kVideo);
    EXPECT_EQ(Global::money, 150 + c.gain);
    // Global changes first; the save is compared one step later.
    step();
    EXPECT_EQ(engine().store().get_int("money_" + std::to_string(c.leader)), 150 + c.gain);
    EXPECT_EQ(Global::point, 3);
    EXPECT_EQ(engine().store().get_int("point_" + std::to_string(c.leader)), 3);
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    EXPECT_FALSE(Global::adsbool);
    EXPECT_EQ(engine().store().get_int("viewnum"), 4);
    // The fifth investment, 4 + 1, reaches the first achievement tier, which is why a report is
    // expected just below.
    EXPECT_EQ(engine().store().get_int("invest_count"), 5);
    EXPECT_EQ(engine().store().get_int("investment_Achievement"), 1);
    ASSERT_FALSE(mandate::achievement_reports(engine()).empty());
    EXPECT_EQ(mandate::achievement_reports(engine()).back().setting, "achievement_investment_beginner");

    // Nothing more this month; the next result opens it again.
    tap("select/3_invest");
    step();
    EXPECT_EQ(Global::balloonstate, -1);
    // Having the result popup open for a step makes the investment available again. It also pauses
    // the game, so the time scale is put back by hand after closing it.
    Global::balloonstate = 2;
    step();
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    step();
    tap("select/3_invest");
    step();
    EXPECT_EQ(Global::balloonstate, 17);
  }
}

TEST_F(BonusesTest, SkippedOrFailedInvestmentGrantsNothing) {
  for (engine::AdMode mode : {engine::AdMode::skip, engine::AdMode::fail}) {
    ads(mode);
    Global::adsbool = true;
    Global::money = 150;
    engine().store().set_int("viewnum", 3);
    // Opens the investment popup directly, without passing through its menu button.
    enter(17);
    tap("17_invest/start");
    step(kVideo);
    EXPECT_EQ(Global::money, 150);
    // The popup stays open and the month's investment unspent, so the player can try again.
    EXPECT_EQ(Global::balloonstate, 17);
    EXPECT_TRUE(Global::adsbool);
    EXPECT_EQ(engine().store().get_int("viewnum"), 3);
  }
}

TEST_F(BonusesTest, TheTenthVideoGivesAKeyWithItsAnimation) {
  struct Case {
    int views;
    int keys_after;
    int views_after;
  };
  // From 8 the count only rises to 9. From 9 it reaches ten, which turns into a key (2 to 3) and
  // starts the count again at 0.
  for (const Case& c : {Case{8, 2, 9}, Case{9, 3, 0}}) {
    SCOPED_TRACE("views " + std::to_string(c.views));
    ads(engine::AdMode::finish);
    Global::adsbool = true;
    engine().store().set_int("key", 2);
    engine().store().set_int("viewnum", c.views);
    enter(17);
    tap("17_invest/start");
    step(kVideo);
    EXPECT_EQ(engine().store().get_int("key"), c.keys_after);
    EXPECT_EQ(engine().store().get_int("viewnum"), c.views_after);
    engine::Object* ani = engine().scene_root().find_child("key_ani");
    if (c.views_after != 0) {
      EXPECT_EQ(ani, nullptr);
      continue;
    }
    ASSERT_NE(ani, nullptr);
    // The video ended a few ticks ago; the animation runs about 131 frames with the game paused.
    EXPECT_EQ(engine().time_scale(), 0.0f) << "the key animation pauses the game";
    // About 5 ticks have passed since the video, so 5 + 115 = 120 is still inside the 131 frames,
    // and 20 more make 140, past the end.
    step(115);
    EXPECT_EQ(engine().time_scale(), 0.0f);
    step(20);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    EXPECT_EQ(engine().scene_root().find_child("key_ani"), nullptr);
    enter(17);
    EXPECT_EQ(text("17_invest/effect"), "money + 100~300\\n0 / 10\\nstat + 1");
  }
}

TEST_F(BonusesTest, TheReviewPromptGivesOneKeyAndOpensTheStorePage) {
  engine().store().set_int("key", 0);
  enter(18);
  EXPECT_EQ(text("18_review/title"), "What if the game was fun?");
  ASSERT_EQ(tap("18_review/accept"), "ok");
  EXPECT_EQ(engine().store().get_int("key"), 1);
  EXPECT_EQ(engine().store().get_int("review"), 1);
  EXPECT_EQ(Global::balloonstate, -1);
  ASSERT_EQ(device().opened_urls.size(), 1u);
  EXPECT_EQ(device().opened_urls[0], "https://games.tallyhall.example/mandate");
  // Longer than the key animation's 131 or so frames.
  step(140);
  EXPECT_EQ(engine().time_scale(), 1.0f) << "the key animation resumes the game";
  // The answer is left unchecked, as the prompt is already closed; only the key count matters.
  tap("18_review/accept");
  step();
  EXPECT_EQ(engine().store().get_int("key"), 1) << "the prompt's key comes once";
}

TEST_F(BonusesTest, KeysNeverGoBelowZero) {
  engine().store().set_int("key", 0);
  // The return value is the new count: 0 - 1 is held at 0, and the store must agree.
  EXPECT_EQ(mandate::add_keys(engine().store(), -1), 0);
  EXPECT_EQ(engine().store().get_int("key"), 0);
}

}  // namespace
