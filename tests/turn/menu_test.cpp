// The monthly menu: the cover, choosing an action, its play count and tier, and the extra buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/services/services.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Records what the game reports to the online service.
class RecordingGameService final : public engine::GameService {
 public:
  // The vector belongs to the caller and is only referenced, so it must stay alive for as long as
  // reports can arrive.
  explicit RecordingGameService(std::vector<std::string>& reported) : reported_(reported) {}
  // Answers at once, inside the call, so no test has to wait for a sign-in.
  void sign_in(std::function<void(bool)> done) override { done(true); }
  bool signed_in() const override { return true; }
  // Keeps the ids in order of arrival and ignores the progress value.
  void report_achievement(const std::string& id, double) override { reported_.push_back(id); }
  void report_score(const std::string&, std::int64_t) override {}
  void show_achievements() override {}
  void show_leaderboard() override {}
  void tick() override {}

 private:
  std::vector<std::string>& reported_;
};

// Office at month 3 for leader 0, with tutorial and review done and all five stamina unspent.
// Tests change what they need, call enter() and tap; achievement reports collect in `reported`
// across every visit of a test.
class TurnMenuTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    // Moves the only reference the engine needs into place before any scene loads, so no report
    // goes elsewhere.
    engine().set_game_service(std::make_unique<RecordingGameService>(reported));
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 3;
    Global::money = 150;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::stamina = 5.0f;
    Global::using_stamina = 0;
  }
  // A visit of the office; with `drift_done` the month's drift is already applied.
  void enter(bool drift_done) {
    // The key is that of leader 0 and must match the presidentnum set in SetUp.
    engine().store().set_int("trans_0", drift_done ? 1 : 0);
    Global::balloonstate = -1;
    // A popup from the previous visit may have left the game paused.
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  std::vector<std::string> reported;
};

TEST_F(TurnMenuTest, TaxIncreaseChosenAfterTheCoverLiftsStartsMinigameZero) {
  enter(false);
  // Must be queued before the wait, during which the roll comes; an event would open a popup of
  // its own and spoil the taps below.
  engine().random().queue_int(0);  // the director's event roll: no event
  // A tap on something hidden answers with the object in front of it, not with "ok".
  EXPECT_EQ(tap("0_policy"), "covered by select/black");
  wait(9.9);
  EXPECT_EQ(tap("0_policy"), "covered by select/black") << "the cover stays until just after the drift";
  wait(0.1);
  // 9.9 + 0.1 seconds plus the step in enter() brings play just past the ten-second drift.
  ASSERT_EQ(tap("0_policy"), "ok");
  EXPECT_EQ(Global::balloonstate, 0);
  EXPECT_EQ(text("action_0/button/title"), "Increase\\ntax");
  EXPECT_EQ(text("action_3/button/title"), "Erection");
  EXPECT_FALSE(engine().find("0_policy/sparkle")->active_self());

  ASSERT_EQ(tap("action_0/button"), "ok");
  EXPECT_EQ(Global::minigamenum, 0);
  EXPECT_EQ(engine().store().get_int("minigame_count_0"), 1);
  // Choosing an action sets the game running again.
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(engine().scenes().active_name(), "S_minigame_loading");
  EXPECT_EQ(Global::balloonstate, 0) << "the minigame's end replaces the menu popup";
}

TEST_F(TurnMenuTest, ActionIndexIsPositionPlusFourTimesCategory) {
  const struct {
    const char* category;
    const char* action;
    int minigame;
  } cases[] = {{"1_media", "action_2/button", 6}, {"2_power", "action_3/button", 11}, {"2_power", "action_0/button", 8}};
  // Media is category 1, so action 2 gives 2 + 4 * 1 = 6; power is category 2, giving 3 + 8 = 11
  // and 0 + 8 = 8.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    // The last choice left for the loading scene, so every case has to come back to the office.
    enter(true);
    ASSERT_EQ(tap(c.category), "ok");
    ASSERT_EQ(tap(c.action), "ok");
    EXPECT_EQ(Global::minigamenum, c.minigame);
  }
}

TEST_F(TurnMenuTest, PlayCountTiersAtFiveTenAndTwentyOneAtATime) {
  // The tiers come with plays 5, 10 and 20, and the rows stand on both sides of each. The row with
  // 12 plays and tier 0 becomes 13 plays, enough for two tiers, yet rises only to 1, since a play
  // grants one tier at most. Tier 3 is the last, so play 21 reports nothing.
  const struct {
    const char* category;
    int category_index;
    const char* tier_key;
    int count_before, tier_before, tier_after;
    const char* reported;  // nullptr: nothing reported
  } cases[] = {
      {"0_policy", 0, "policy_Achievement", 3, 0, 0, nullptr},
      {"0_policy", 0, "policy_Achievement", 4, 0, 1, "achievement_policy_beginner"},
      {"1_media", 1, "management_Achievement", 8, 1, 1, nullptr},
      {"1_media", 1, "management_Achievement", 9, 1, 2, "achievement_management_veteran"},
      {"1_media", 1, "management_Achievement", 12, 0, 1, "achievement_management_beginner"},
      {"2_power", 2, "power_Achievement", 18, 2, 2, nullptr},
      {"2_power", 2, "power_Achievement", 19, 2, 3, "achievement_power_king"},
      {"2_power", 2, "power_Achievement", 20, 3, 3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " after " + std::to_string(c.count_before));
    engine::Store& store = engine().store();
    store.set_int("minigame_count_" + std::to_string(c.category_index), c.count_before);
    store.set_int(c.tier_key, c.tier_before);
    // Reports pile up over the loop; without this a case would see those of the one before.
    reported.clear();
    enter(true);
    ASSERT_EQ(tap(c.category), "ok");
    ASSERT_EQ(tap("action_1/button"), "ok");
    EXPECT_EQ(store.get_int("minigame_count_" + std::to_string(c.category_index)), c.count_before + 1);
    EXPECT_EQ(store.get_int(c.tier_key), c.tier_after);
    if (c.reported == nullptr) {
      EXPECT_TRUE(reported.empty());
    } else {
      // Comparing the whole list also catches a second report from the same play.
      EXPECT_EQ(reported, std::vector<std::string>{c.reported});
    }
  }
}

TEST_F(TurnMenuTest, CategoryButtonsWaitForTheEndOfTheTutorial) {
  engine().store().set_int("tutorial", 0);
  enter(true);
  engine().set_time_scale(1.0f);
  // The answer of the tap is not checked; what counts is that no popup opens.
  tap("0_policy");
  EXPECT_EQ(Global::balloonstate, -1);
}

TEST_F(TurnMenuTest, ExtraButtonsSpendOneStaminaAndOpenTheirPopup) {
  // For both adviser buttons a draw of 1 opens popup 10 and a draw of 0 popup 9; `guard` is the
  // value guard_bool must hold afterwards to tell the two buttons apart.
  const struct {
    const char* button;
    int queued;  // the adviser's draw, -1 for none
    int popup;
    int spent;
    bool guard;
  } cases[] = {
      {"0_document", -1, 5, 1, false}, {"4_quiz", -1, 13, 1, false}, {"2_guard", 1, 10, 1, true},
      {"2_guard", 0, 9, 1, true},      {"3_secretary", 1, 10, 1, false}, {"3_secretary", 0, 9, 1, false},
      {"1_achieve", -1, 19, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " draw " + std::to_string(c.queued));
    // Starts with one stamina already used, in Global and in the save, to show that the button
    // adds to the count and does not just set it to 1.
    Global::using_stamina = 1;
    engine().store().set_int("using_stamina_0", 1);
    // Set to the opposite of what is expected, so the check below passes only if the button wrote
    // it.
    Global::guard_bool = !c.guard;
    enter(true);
    // Queued after enter(), so that a draw made while the scene loads cannot take it; rows with -1
    // leave nothing behind for a later draw.
    if (c.queued >= 0) engine().random().queue_int(c.queued);
    ASSERT_EQ(tap(c.button), "ok");
    EXPECT_EQ(Global::balloonstate, c.popup);
    EXPECT_EQ(Global::using_stamina, 1 + c.spent);
    EXPECT_EQ(engine().store().get_int("using_stamina_0"), 1 + c.spent);
    // Of 5 stamina one was used before, leaving 4; a paid button shows 3 and the free achievements
    // button still 4.
    EXPECT_EQ(text("stamina/text"), "stamina  " + std::to_string(4 - c.spent));
    if (c.popup == 9 || c.popup == 10) {
      EXPECT_EQ(Global::guard_bool, c.guard);
    }
  }
}

TEST_F(TurnMenuTest, WithoutStaminaOnlyTheAchievementsButtonWorks) {
  Global::stamina = 5.8f;  // five actions: the fraction does not count
  // The whole part of 5.8 is 5, and 5 - 5 leaves none; counting the fraction would leave 0.8 and a
  // bar that is not empty.
  Global::using_stamina = 5;
  enter(true);
  EXPECT_EQ(text("stamina/text"), "stamina  0");
  EXPECT_FLOAT_EQ(engine().find("stamina/bar")->local_scale().x, 0.0f);
  for (const char* b : {"0_document", "2_guard", "3_secretary", "4_quiz"}) {
    SCOPED_TRACE(b);
    // Press and release are sent apart, because the pause exists only while the button is held.
    ASSERT_EQ(drive(std::string("press ") + b), "ok");
    EXPECT_EQ(engine().time_scale(), 0.0f) << "the touch pauses the game";
    ASSERT_EQ(drive(std::string("release ") + b), "ok");
    EXPECT_EQ(engine().time_scale(), 1.0f);
    // The refused button opens nothing and spends nothing, so the count cannot run past the
    // stamina there is.
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(Global::using_stamina, 5);
  }
  // This button costs no stamina, so an empty bar does not stop it.
  ASSERT_EQ(tap("1_achieve"), "ok");
  EXPECT_EQ(Global::balloonstate, 19);
}

}  // namespace
