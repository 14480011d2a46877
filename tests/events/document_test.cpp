// Document events through the office scene: signing pays and raises a statistic and the policy's
// level, rejecting only counts, the hundredth decision's achievement, leader 4's double gain and the
// tutorial's hand-over.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "events/document/document_components.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// The flag picks the scale. With false the draw counts in tenths, so 15 gives 1.5 points; with
// true it is the amount itself, so 320 stays 320. The tests below use both scales: a draw of 12
// shows as 1.2 popularity, a draw of 200 as 200 money.
TEST(DocumentRules, GainIsTenthsOfTheDrawOrMoneyAsDrawn) {
  EXPECT_FLOAT_EQ(mandate::document_gain(false, 5), 0.5f);
  EXPECT_FLOAT_EQ(mandate::document_gain(false, 15), 1.5f);
  EXPECT_FLOAT_EQ(mandate::document_gain(true, 120), 120.0f);
  EXPECT_FLOAT_EQ(mandate::document_gain(true, 320), 320.0f);
}

// The usual path is open_document, then sign, then close_result, with checks in between. Random
// values come from a queue that the game empties in its own order, so a draw queued too early, too
// late or in excess is taken for something else.
class DocumentTest : public testing_support::HeadlessEngine {
 protected:
  // The base SetUp runs first because engine() is used right after it. The globals outlive a test,
  // so each value the events read or change is set again here, and before enter(), which copies
  // the money into the store.
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("trans_0", 1);
    store.set_int("trans_4", 1);
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 5;
    Global::money = 100;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    enter();
  }
  // The money key carries the leader's number, so a test that changes presidentnum must call this
  // again; otherwise the store has no matching amount for the new leader when the scene loads.
  void enter() {
    engine().store().set_int("money_" + std::to_string(Global::presidentnum), Global::money);
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step(2);
  }
  // The policy is drawn before the cost, so the two must be queued in this order. State 5 asks for
  // the popup and the next step opens it, which stops game time. A failed ASSERT leaves just this
  // helper, not the calling test.
  void open_document(int policy, int cost) {
    engine().random().queue_int(policy);
    engine().random().queue_int(cost);
    Global::balloonstate = 5;
    step();
    ASSERT_EQ(engine().time_scale(), 0.0f);
  }
  // The gain is queued before the tap, ready for the signing to draw. The result popup, state 8,
  // is up one step later.
  void sign(int gain_draw) {
    engine().random().queue_int(gain_draw);
    ASSERT_EQ(tap("5_event_document/3_yes"), "ok");
    step();
    ASSERT_EQ(Global::balloonstate, 8);
  }
  void close_result() {
    ASSERT_EQ(tap("8_event_document_result/ok"), "ok");
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    step(3);
  }
};

TEST_F(DocumentTest, SigningAMoneyPolicyMayGoIntoDebtThenGains) {
  // Starting from level 2 shows that a signature adds one to an existing level; the key reads
  // document, leader, policy.
  engine().store().set_int("document_0_11", 2);
  open_document(11, 150);
  EXPECT_EQ(text("5_event_document/title"), "Corporate tax UP");
  EXPECT_EQ(text("5_event_document/cost"), "Cost : 150");
  sign(200);
  EXPECT_EQ(Global::money, -50) << "paid at once, no reduction";
  EXPECT_EQ(text("8_event_document_result/title"), "Paperwork results");
  EXPECT_EQ(text("8_event_document_result/text"), "Between rich and poor gap is reduced");
  EXPECT_EQ(text("8_event_document_result/num"), "money 200 up");
  EXPECT_EQ(engine().store().get_int("document_0_11"), 3);
  EXPECT_EQ(engine().store().get_int("document_count"), 1);
  close_result();
  // A money gain arrives when the result is closed, not when the paper is signed: 100 - 150 = -50,
  // then -50 + 200 = 150. The store must hold the same amount.
  EXPECT_EQ(Global::money, 150);
  EXPECT_EQ(engine().store().get_int("money_0"), 150);
}

TEST_F(DocumentTest, SigningAPopularityPolicyRaisesItAndStartsItsLevel) {
  open_document(0, 50);
  sign(12);
  EXPECT_EQ(text("8_event_document_result/num"), "popularity 1.2 up");
  // Unlike money, a statistic rises at the signing, before the result is closed: 50 + 12 / 10 =
  // 51.2.
  EXPECT_FLOAT_EQ(Global::popularity, 51.2f);
  EXPECT_EQ(engine().store().get_int("document_0_0"), 1) << "the first signature sets level 1";
  close_result();
  EXPECT_EQ(Global::money, 50);
  EXPECT_FLOAT_EQ(Global::diplomacy, 50.0f);
  EXPECT_FLOAT_EQ(Global::power, 50.0f);
}

TEST_F(DocumentTest, RejectingChangesNothingButTheCount) {
  open_document(20, 120);
  ASSERT_EQ(tap("5_event_document/4_no"), "ok");
  step();
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(Global::money, 100);
  EXPECT_FALSE(engine().store().has("document_0_20"));
  EXPECT_EQ(engine().store().get_int("document_count"), 1);
  // The opening used both queued draws, policy and cost, so nothing is left over to disturb a
  // later draw.
  EXPECT_EQ(engine().random().queued(), 0u);
}

TEST_F(DocumentTest, TheHundredthDecisionReportsOnce) {
  // Rounds 0, 1 and 2 become decisions 99, 100 and 101, one on either side of the hundredth.
  engine().store().set_int("document_count", 98);
  for (int round = 0; round < 3; ++round) {
    // Reports pile up over the rounds, so each round looks just at those added since this point
    // and counts the ones of the document family.
    const std::size_t before = mandate::achievement_reports(engine()).size();
    open_document(5, 60);
    ASSERT_EQ(tap("5_event_document/4_no"), "ok");
    step();
    const auto& reports = mandate::achievement_reports(engine());
    int reported = 0;
    for (std::size_t i = before; i < reports.size(); ++i) reported += reports[i].family == "document_Achievement";
    EXPECT_EQ(reported, round == 1 ? 1 : 0) << "decision " << 99 + round;
  }
  EXPECT_EQ(engine().store().get_int("document_Achievement"), 1);
}

TEST_F(DocumentTest, LeaderFourSometimesGainsTwiceButShowsTheSingleAmountInKorean) {
  Global::presidentnum = 4;
  Global::language = 0;
  enter();
  open_document(1, 70);
  // sign() queues a single draw, but this leader's signing takes two: the gain first, then the
  // chance of a double. The label keeps the single 1 while diplomacy goes from 50 to 50 + 2 * 1 =
  // 52.
  engine().random().queue_int(10);  // 1.0 diplomacy
  engine().random().queue_int(0);   // the one-in-ten double
  ASSERT_EQ(tap("5_event_document/3_yes"), "ok");
  step();
  EXPECT_EQ(text("8_event_document_result/num"), "외교 1 증가");
  EXPECT_FLOAT_EQ(Global::diplomacy, 52.0f);
  EXPECT_EQ(engine().store().get_int("document_4_1"), 1);
  EXPECT_EQ(engine().store().get_int("money_4"), 30);
}

TEST_F(DocumentTest, WhileTheTutorialRunsTheDecisionHandsOverAndKeepsTheGamePaused) {
  engine().store().set_int("tutorial", 0);
  int steps = 0;
  // A counter takes the place of the tutorial's next step, so the test can tell at which touch the
  // hand-over happens.
  mandate::popup_hooks(engine()).tutorial_step = [&](engine::Object&) { ++steps; };
  open_document(2, 80);
  auto* no = engine().find("5_event_document/4_no")->get_component<mandate::event_document_ox>();
  no->on_touch_up();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_EQ(Global::balloonstate, -1);
  // One step with the state at -1 lets the rejected paper go before the same policy is opened
  // again.
  step();

  open_document(2, 80);
  engine().random().queue_int(7);
  engine().find("5_event_document/3_yes")->get_component<mandate::event_document_ox>()->on_touch_up();
  EXPECT_EQ(engine().time_scale(), 0.0f);
  EXPECT_EQ(steps, 1) << "signing waits for the result to be closed";
  // The result popup needs this step to open before its ok button can be touched; that touch, not
  // the signature, makes the second hand-over.
  step();
  engine().find("8_event_document_result/ok")->get_component<mandate::event_document_ok>()->on_touch_up();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(Global::balloonstate, -1);
}

}  // namespace
