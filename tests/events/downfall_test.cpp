// Downfall: the game-over screen reveals its buttons after the fade, a finished video revives the
// fallen statistic and the term, "ok" leads to the story of the fall, and "start again" to the selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/stand_ins.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Five ticks beyond the video's length, so that its outcome has been handled by the time the tests
// look.
constexpr long kVideo = engine::StandInAds::kRewardedTicks + 5;
// 1 / 0.015 is about 66.7, so a word needs 67 frames and 68 leaves one to spare. With the wait and
// one more spare frame the sum is 136 + 61 = 197.
constexpr long kFadeAndWait = 2 * 68 + 61;  // both words at 0.015 a frame, then 60 frames

// Balloon state 11 is the game-over screen and 12 the story of the fall. The tests set the state
// before loading the office scene, so the popup comes up with it, then step frames until the part
// they check is reached.
class DownfallTest : public testing_support::HeadlessEngine {
 protected:
  // The globals outlive a test, so they are all set again. Leader 3 starts as fallen: die_3 is 0
  // while the leader is down, and a revival turns it to 1.
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("trans_3", 1);
    store.set_int("die_3", 0);  // the flash has marked the fall
    Global::language = 1;
    Global::presidentnum = 3;
    Global::month = 37;
    Global::money = 500;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
  }
  void ads(engine::AdMode mode) {
    engine().set_ads(std::make_unique<engine::StandInAds>(mode, &engine(), engine::AdSettings{}));
  }
  // The game-over screen of a fall by `dienum`, with its buttons shown.
  void fallen(int dienum) {
    // The cause, the stored money and state 11 must all be in place before the load. The steps
    // afterwards carry the screen past both fades and the wait, since the buttons cannot be tapped
    // earlier.
    Global::dienum = dienum;
    engine().store().set_int("money_3", Global::money);
    Global::balloonstate = 11;
    engine().scenes().load("3_ingame");
    step(kFadeAndWait);
  }
  // A path that finds no object counts as inactive, so a false result can mean hidden or absent.
  bool active(const std::string& path) {
    engine::Object* o = engine().find(path);
    return o != nullptr && o->active_in_tree();
  }
};

TEST_F(DownfallTest, TheButtonsAppearOnlyOnceBothWordsHaveFadedIn) {
  Global::dienum = 1;
  Global::balloonstate = 11;
  engine().scenes().load("3_ingame");
  step(2);
  EXPECT_TRUE(active("11_die/1_game"));
  EXPECT_FALSE(active("11_die/ok"));
  EXPECT_FALSE(active("11_die/ads"));
  // The steps bracket the moment the buttons are due, about frame 197: 2 + 187 = 189 is still too
  // early, and 12 more make 201, just after it.
  step(kFadeAndWait - 10);
  EXPECT_FALSE(active("11_die/ok"));
  step(12);
  EXPECT_TRUE(active("11_die/ok"));
  EXPECT_TRUE(active("11_die/ads"));
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_EQ(engine().find("11_die/president")->get_component<engine::Sprite>()->picture, "portraits/portrait_3");
}

TEST_F(DownfallTest, AFinishedVideoRevivesTheFallenStatisticAndTheTerm) {
  struct Case {
    int dienum;
    int money;
    float popularity;
    int money_after;
    float popularity_after;
    float power_after;
  };
  // One row for each cause: 0 is money, 1 popularity, 2 power. Power starts at 50 in every row, so
  // the last one ends at 50 + 20 = 70, while -800 + 1000 gives 200 in the first.
  const Case cases[] = {
      {0, -800, 50.0f, 200, 50.0f, 50.0f},  // money + 1000
      {1, 500, 5.0f, 500, 25.0f, 50.0f},    // popularity + 20, the others untouched
      {2, 500, 50.0f, 500, 50.0f, 70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dienum " + std::to_string(c.dienum));
    ads(engine::AdMode::finish);
    // The revival in the round before set this to 1, so the fall has to be marked anew; otherwise
    // the check for 1 below would pass without a revival.
    engine().store().set_int("die_3", 0);
    Global::money = c.money;
    Global::popularity = c.popularity;
    Global::power = 50.0f;
    fallen(c.dienum);
    ASSERT_EQ(tap("11_die/ads"), "ok");
    step(kVideo);
    EXPECT_EQ(Global::money, c.money_after);
    EXPECT_FLOAT_EQ(Global::popularity, c.popularity_after);
    EXPECT_FLOAT_EQ(Global::power, c.power_after);
    EXPECT_EQ(engine().store().get_int("money_3"), c.money_after);
    // The revived statistic must reach the store as well as the global. Money is compared in every
    // round because fallen() writes its key each time.
    if (c.dienum == 1) {
      EXPECT_FLOAT_EQ(engine().store().get_float("popularity_3"), 25.0f);
    } else if (c.dienum == 2) {
      EXPECT_FLOAT_EQ(engine().store().get_float("power_3"), 70.0f);
    }
    EXPECT_EQ(engine().store().get_int("die_3"), 1);
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    EXPECT_EQ(Global::month, 37) << "the term goes on in the same month";
  }
}

// Without a finished video nothing is given back: popularity stays at 5, the fall stays marked,
// and state 11 keeps the game-over screen open.
TEST_F(DownfallTest, ASkippedOrFailedVideoLeavesTheLeaderFallen) {
  for (engine::AdMode mode : {engine::AdMode::skip, engine::AdMode::fail}) {
    ads(mode);
    Global::popularity = 5.0f;
    fallen(1);
    tap("11_die/ads");
    step(kVideo);
    EXPECT_FLOAT_EQ(Global::popularity, 5.0f);
    EXPECT_EQ(engine().store().get_int("die_3"), 0);
    EXPECT_EQ(Global::balloonstate, 11);
  }
}

// The stories that show the leader show the one who fell (here leader 6, a woman), not a stock figure.
TEST_F(DownfallTest, TheStoriesThatShowTheLeaderShowTheFallenLeader) {
  struct Case {
    int dienum, die_ran;
    bool shows_leader;
  };
  // The cause and the drawn variant decide together: cause 2 shows the leader with variant 2 but
  // not with variant 1.
  for (const Case c : {Case{2, 2, true}, Case{3, 1, true}, Case{2, 1, false}, Case{0, 0, false}}) {
    Global::presidentnum = 6;
    Global::dienum = c.dienum;
    engine().random().queue_int(c.die_ran);  // drawn when the popup opens
    // State 12 opens the story directly, without passing through the game-over screen and its
    // fades.
    Global::balloonstate = 12;
    engine().scenes().load("3_ingame");
    step(3);
    // The figure is present in every story and is hidden by an alpha of 0, so the test reads its
    // colour instead of looking for a missing object. Its picture matters just when it is visible.
    const engine::Sprite& figure = *engine().find("2_image/fallen_leader")->get_component<engine::Sprite>();
    EXPECT_EQ(figure.color.a > 0.0f, c.shows_leader) << c.dienum << " " << c.die_ran;
    if (c.shows_leader) {
      EXPECT_EQ(figure.picture, "leaders/leader_6");
    }
  }
}

TEST_F(DownfallTest, OkTellsTheStoryOfTheFallAndStartAgainOpensTheSelection) {
  fallen(2);
  // The variant is drawn while the story opens, so it must be in the queue before the tap on ok.
  engine().random().queue_int(1);  // die_ran
  ASSERT_EQ(tap("11_die/ok"), "ok");
  step(2);
  EXPECT_EQ(Global::balloonstate, 12);
  EXPECT_EQ(Global::die_ran, 1);
  EXPECT_EQ(text("12_die_explan/title"), "Illegal election");
  // The doubled backslash is meant: the label's text holds a backslash and the letter n as two
  // characters, not a line break.
  EXPECT_EQ(text("12_die_explan/1_explan"),
            "being suspected of illegal election and\\nInternet commentators have\\nmade a declaration of "
            "conscience\\nManage the 'power' element");
  // The picture's name joins the cause and the variant: cause 2 gives power, die_ran 1 gives the
  // ending 1.
  EXPECT_EQ(engine().find("12_die_explan/2_image")->get_component<engine::Sprite>()->picture, "downfall/power_1");
  EXPECT_EQ(text("12_die_explan/3_week"), "Final term : 37 Month");
  EXPECT_EQ(text("12_die_explan/5_money"), "Starting Money + 1850");
  EXPECT_EQ(text("12_die_explan/6_replay"), "Restart");

  ASSERT_EQ(tap("12_die_explan/7_twitter"), "ok");
  ASSERT_EQ(device().opened_urls.size(), 1u);
  EXPECT_EQ(device().opened_urls[0], "https://share.tallyhall.example/mandate?to=twitter&text=&lang=kor");
  ASSERT_EQ(tap("12_die_explan/8_facebook"), "ok");
  EXPECT_EQ(device().opened_urls.back(), "https://share.tallyhall.example/mandate?to=facebook");

  // Cleared first, so that the true found after the tap can come from the restart alone. The
  // restart must also set game time running again before the selection scene is used.
  Global::diebool = false;
  ASSERT_EQ(tap("12_die_explan/6_replay"), "ok");
  step(2);
  EXPECT_TRUE(Global::diebool);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(engine().scenes().active_name(), "2_select");
}

}  // namespace
