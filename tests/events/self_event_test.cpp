// The aides' self-initiated events through the office: the operation drawn in popup 9, the question
// and chance lines of popup 6, the waiting animation, and the outcome with its change of power,
// popularity or money.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// An event passes through enter, which loads the office, propose, which leads from popup 9 to the
// question in popup 6, and attempt, which starts the wait and lets it run out. Each helper leaves
// the state the next one needs, so they are called in this order.
class SelfEventTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 3;
    Global::money = 150;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::stamina = 5.0f;
  }
  // Leader, money and language are read from Global at this point, so a test sets them before the
  // call. The money is copied to the leader's store entry so that both hold the same amount.
  void enter() {
    // This month's drift is done: the office draws nothing of its own while the aide works.
    engine().store().set_int("trans_" + std::to_string(Global::presidentnum), 1);
    engine().store().set_int("money_" + std::to_string(Global::presidentnum), Global::money);
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  std::string label(const std::string& path) {
    engine::Object* o = engine().find(path);
    // A missing object or label becomes a readable text, so the comparison fails with the path in
    // its message and the test does not crash on a null pointer.
    if (o == nullptr) return "<no " + path + ">";
    auto* l = o->get_component<engine::Label>();
    return l != nullptr ? l->text : "<no label>";
  }
  engine::Color colour(const std::string& path) { return engine().find(path)->get_component<engine::Label>()->color; }
  // Opens popup 9 for the aide with the operation `action`, then goes on to popup 6.
  void propose(bool guard, int action) {
    Global::guard_bool = guard;
    // The operation is drawn as popup 9 opens, so it is queued before the state changes. The check
    // on self_event_ran confirms that this draw was taken as the operation.
    engine().random().queue_int(action);
    Global::balloonstate = 9;
    step();
    ASSERT_EQ(Global::self_event_ran, action);
    ASSERT_EQ(tap("9_event_self_start/go"), "ok");
    step();
    ASSERT_EQ(Global::balloonstate, 6);
  }
  // Starts the attempt with the outcome roll and the change draw queued, and waits for the outcome.
  void attempt(int roll, int change_draw) {
    ASSERT_EQ(tap("6_action/0_yes"), "ok");
    // The draws are used only when the wait ends, so they can be queued after the tap. The outcome
    // roll is taken first and the size of the change second.
    engine().random().queue_int(roll);
    engine().random().queue_int(change_draw);
    // The wait lasts 14 text steps of 21 frames, 294 in all, and two more frames leave room for
    // the start.
    step(14 * 21 + 2);
  }
};

TEST_F(SelfEventTest, TheBackKeyWaitsForTheOutcomeOfARunningAttempt) {
  enter();
  propose(true, 2);
  const float power = Global::power;
  ASSERT_EQ(tap("6_action/0_yes"), "ok");
  engine().random().queue_int(0);  // a success
  engine().random().queue_int(120);
  step(100);
  ASSERT_EQ(drive("active 7_black/loading"), "true");
  // The key press is accepted but must change nothing: the popup stays, the loading text keeps
  // running and power is untouched.
  ASSERT_EQ(drive("back"), "ok");
  EXPECT_EQ(Global::balloonstate, 6);
  EXPECT_EQ(drive("active 7_black/loading"), "true");
  EXPECT_EQ(Global::power, power) << "nothing decided behind the player's back";
  // Together with the 100 steps above this passes the 294 frames of the wait, so the outcome is
  // now decided.
  step(14 * 21);
  EXPECT_EQ(drive("active 7_black/loading"), "false");
  // A change is drawn in tenths of a percent, so 120 raises power by 12.
  EXPECT_FLOAT_EQ(Global::power, power + 12.0f);
  // The outcome is on screen: now the back key closes the popup like its OK.
  ASSERT_EQ(drive("back"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
}

TEST_F(SelfEventTest, BodyguardProposalFacesTheOtherWayAndShowsTheOperationsName) {
  enter();
  Global::guard_bool = true;
  engine().random().queue_int(5);
  Global::balloonstate = 9;
  step(2);
  EXPECT_EQ(label("9_event_self_start/name"), "Take control of the military");
  EXPECT_EQ(label("9_event_self_start/go"), "Yes");
  engine::Object* art = engine().find("9_event_self_start/#0");
  ASSERT_EQ(art->name(), "aide");
  EXPECT_FLOAT_EQ(art->local_rotation().y, 180.0f);
  // The smaller z is nearer the viewer. The bodyguard's picture is turned by 180 degrees to bring
  // its face forward, and the secretary's stays at 0.
  EXPECT_LT(engine().find("aide/guard")->world_position().z, engine().find("aide/secretary")->world_position().z)
      << "the bodyguard's face comes to the front";

  // The popup is closed for one step before it opens again for the secretary. The pointer art is
  // used again afterwards, so the test also relies on the same object being turned back, not
  // replaced.
  Global::balloonstate = -1;
  step();
  Global::guard_bool = false;
  engine().random().queue_int(8);
  Global::balloonstate = 9;
  step();
  EXPECT_EQ(label("9_event_self_start/name"), "Building a villa");
  EXPECT_FLOAT_EQ(art->local_rotation().y, 0.0f);
  EXPECT_LT(engine().find("aide/secretary")->world_position().z, engine().find("aide/guard")->world_position().z);
}

TEST_F(SelfEventTest, QuestionAndChanceLinesBeforeTheAttempt) {
  struct Case {
    int language;
    bool guard;
    int action;
    const char* title;
    const char* success_line;
    const char* fail_line;
  };
  const Case cases[] = {
      {1, true, 0, "Inspection of public institutions", "With a low probability Power Significant rise",
       "With a high probability Popularity Degradation"},
      {1, false, 6, "Idolization work", "With a low probability Popularity Significant rise",
       "With a high probability Money Degradation"},
      {0, false, 4, "비자금 조성", "낮은 확률로 돈 대폭 상승", "높은 확률로 인기 하락"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The language must be set before enter loads the scene, since the texts are compared in it.
    Global::language = c.language;
    enter();
    propose(c.guard, c.action);
    EXPECT_EQ(label("6_event_self/title"), c.title);
    EXPECT_EQ(colour("6_event_self/title"), (engine::Color{0.2f, 0.05f, 0.05f, 1.0f}));
    EXPECT_EQ(label("4_success/text"), c.success_line);
    EXPECT_EQ(label("5_fail/text"), c.fail_line);
    // Before the attempt both chance lines are grey and unmarked. The outcome later colours and
    // marks just one of them.
    EXPECT_EQ(colour("4_success/text"), (engine::Color{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_FALSE(engine().find("4_success/mark")->active_self());
    // Controls are shown or hidden by depth: the answer buttons stand in front at -0.1 and the x
    // behind at 0.1. After the outcome the buttons go behind in their turn.
    EXPECT_EQ(engine().find("6_event_self/6_action")->local_position().z, -0.1f);
    EXPECT_EQ(engine().find("6_event_self/x")->local_position().z, 0.1f) << "no way out before the attempt";
  }
  Global::language = 1;
  enter();
  propose(true, 3);
  EXPECT_EQ(label("6_event_self/explan"),
            "Do you want to control\nthe media? You can\nhide various irregularities\nand suspicions");
}

TEST_F(SelfEventTest, WaitingTextGrowsEveryTwentyOneFramesAndDecidesAfterFourteenSteps) {
  enter();
  propose(true, 2);
  ASSERT_EQ(tap("6_action/0_yes"), "ok");
  EXPECT_EQ(engine().find("6_event_self/7_black")->local_position().z, -0.3f);
  int first = 0;
  // The exact frame of the first text step is not assumed. The loop looks for the change from one
  // dot to two, and everything after it is counted from that frame.
  for (int t = 1; t <= 30 && first == 0; ++t) {
    step();
    if (label("7_black/loading") == ". .") first = t;
  }
  ASSERT_GT(first, 0);
  // Five more steps after the first make six, and the text then has seven dots. The seventh step
  // starts again with one dot.
  step(21 * 5);
  EXPECT_EQ(label("7_black/loading"), ". . . . . . .");
  step(21);
  EXPECT_EQ(label("7_black/loading"), ".");
  // Seven of the fourteen steps have passed, so there is still time to queue the draws. Roll 9
  // fails, and -60 takes 6 percent from popularity, 50 - 6 = 44.
  engine().random().queue_int(9);  // a failure
  engine().random().queue_int(-60);
  // Seven steps remain. Stopping one frame short shows that the outcome falls exactly on the
  // fourteenth step and not earlier.
  step(21 * 7 - 1);
  EXPECT_FLOAT_EQ(Global::popularity, 50.0f) << "one frame before the fourteenth step";
  EXPECT_TRUE(engine().find("7_black/loading")->active_self());
  step();
  EXPECT_FALSE(engine().find("7_black/loading")->active_in_tree());
  EXPECT_FLOAT_EQ(Global::popularity, 44.0f);
  EXPECT_EQ(engine().find("6_event_self/7_black")->local_position().z, 0.01f);
}

TEST_F(SelfEventTest, OutcomesThroughTheBarsAndTheMoney) {
  struct Case {
    bool guard;
    int action;
    int leader;
    int roll;
    int draw;
    bool success;
    float popularity, power;
    int money;
    const char* text;
  };
  // A roll below the chance in tenths succeeds: at 30 percent rolls 0 to 2 win and 3 loses, while
  // at 40 percent 3 wins too. That is why roll 3 is used for leaders 6 and 7 with both aides.
  // Power and popularity change by a tenth of the draw, 123 giving 12.3, but money by the whole
  // draw and even below zero: 150 - 450 = -300. An empty text leaves the explanation unchecked.
  const Case cases[] = {
      {true, 5, 0, 2, 123, true, 50.0f, 62.3f, 150, "You ran a parachute\nto the army\npower 12.3% up"},
      {true, 5, 0, 3, -50, false, 45.0f, 50.0f, 150,
       "You have encountered\na great resistance\nfrom the people\npopularity 5% down"},
      {true, 1, 7, 3, 100, true, 50.0f, 60.0f, 150, ""},   // leader 7 with the bodyguard: 40 %
      {false, 1, 7, 3, -40, false, 46.0f, 50.0f, 150, ""},  // ... but 30 % with the secretary
      {false, 0, 6, 3, 150, true, 65.0f, 50.0f, 150, "You enjoyed vacation\nwith your family\npopularity 15% up"},
      {true, 0, 6, 3, -80, false, 42.0f, 50.0f, 150, ""},  // leader 6 with the bodyguard: 30 %
      {false, 0, 0, 5, -450, false, 50.0f, 50.0f, -300,
       "You were judged by\npeople for too\nluxurious vacation\nmoney 450 down"},
      {false, 4, 0, 0, 1200, true, 50.0f, 50.0f, 1350, "You succeeded in creating\nsecret slush fund\nmoney 1200 up"},
      {false, 5, 0, 9, -300, false, 50.0f, 50.0f, -150, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.guard ? "guard " : "secretary ") + std::to_string(c.action) + " leader " +
                 std::to_string(c.leader) + " roll " + std::to_string(c.roll));
    Global::presidentnum = c.leader;
    Global::money = 150;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    // Earlier cases with the same leader have written their outcome to the store, such as power
    // 62.3 after the first one, so the stored values are reset along with those in Global.
    for (const char* k : {"popularity_", "power_"}) engine().store().set_float(k + std::to_string(c.leader), 50.0f);
    enter();
    propose(c.guard, c.action);
    attempt(c.roll, c.draw);
    EXPECT_EQ(Global::self_success_bool, c.success);
    // Values such as 50 + 12.3 are not exact in floating point, so a small tolerance is allowed.
    EXPECT_NEAR(Global::popularity, c.popularity, 1e-4);
    EXPECT_NEAR(Global::power, c.power, 1e-4);
    EXPECT_FLOAT_EQ(Global::diplomacy, 50.0f) << "an aide never touches diplomacy";
    const std::string p = std::to_string(c.leader);
    EXPECT_NEAR(engine().store().get_float("popularity_" + p), c.popularity, 1e-4);
    EXPECT_NEAR(engine().store().get_float("power_" + p), c.power, 1e-4);
    if (c.text[0] != '\0') {
      EXPECT_EQ(label("6_event_self/explan"), c.text);
    }
    // Exactly one line is lit, green for success or red for failure, and the other must stay grey
    // and unmarked.
    const char* lit = c.success ? "4_success" : "5_fail";
    const char* grey = c.success ? "5_fail" : "4_success";
    EXPECT_EQ(colour(std::string(lit) + "/text"),
              c.success ? (engine::Color{0.12f, 0.69f, 0.15f, 1.0f}) : (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(engine().find(std::string(lit) + "/mark")->active_self());
    EXPECT_EQ(colour(std::string(grey) + "/text"), (engine::Color{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_FALSE(engine().find(std::string(grey) + "/mark")->active_self());
    EXPECT_EQ(engine().find("6_event_self/6_action")->local_position().z, 0.1f);
    ASSERT_EQ(tap("6_event_self/x"), "ok");
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    // Money is compared only after the popup has closed and three steps have run, while power and
    // popularity were already checked with the popup open.
    step(3);
    EXPECT_EQ(Global::money, c.money);
    EXPECT_EQ(engine().store().get_int("money_" + p), c.money);
  }
}

}  // namespace
