// The office tutorial: the fourteen steps from a fresh save, deaf touches, frame-counted typing while
// the game is paused, the end, and a finished tutorial that never shows; then the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/utf8.hpp"
#include "frontend/tutorial/tutorial.hpp"
#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// A touch that reaches the tutorial's touch area, and a finished text waiting for it.
constexpr const char* kTouch = "tutorial/touch";
constexpr const char* kText = "tutorial/talk/text";

class TutorialTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("review", 1);
    store.set_int("trans_0", 1);
    Global::language = 1;
    Global::presidentnum = 0;
    Global::month = 1;
    Global::money = 150;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    Global::stamina = 5.0f;
    Global::using_stamina = 0;
    Global::point = 1;
    Global::tutorial_num = 0;
    Global::touchbool = false;
  }
  void enter() {
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  // Runs ticks until the text being typed is complete (at most a second per character).
  void finish_typing() {
    const int before = Global::tutorial_num;
    for (int i = 0; i < 600 && Global::tutorial_num == before; ++i) step();
    ASSERT_EQ(Global::tutorial_num, before + 1) << "text " << before << " never completed";
  }
  float depth(const std::string& name) {
    const std::string p = drive("pos " + name);
    return std::stof(p.substr(p.rfind(' ') + 1));
  }
  // A feature's popup that ends by handing the step back, as the document and quiz buttons do.
  void hand_back() {
    Global::balloonstate = -1;
    mandate_advance();
    step(3);
  }
  // Hands back from the document on the desk, as any element of the office would.
  void mandate_advance() {
    engine::Object* document = engine().scene_root().find("extra/0_document");
    for (const auto& scene : engine().scene_root().children()) {
      if (document == nullptr) document = scene->find("extra/0_document");
    }
    ASSERT_NE(document, nullptr);
    mandate::advance_tutorial(document);
  }
};

TEST_F(TutorialTest, FreshSaveWalksFourteenStepsAndEndsWithTheMenuAnswering) {
  enter();
  step(3);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  for (int shown = 0; shown < mandate::kTutorialTexts; ++shown) {
    SCOPED_TRACE("text " + std::to_string(shown));
    finish_typing();
    EXPECT_EQ(engine().time_scale(), 0.0f);
    switch (Global::tutorial_num) {
      case 7:  // the leader: touch it, close the status popup
        EXPECT_FALSE(Global::touchbool);
        EXPECT_LT(depth("leader/president"), -0.6f);
        ASSERT_EQ(tap("president"), "ok");
        step();
        ASSERT_EQ(Global::balloonstate, 3);
        ASSERT_EQ(tap("3_status/x"), "ok");
        step();
        EXPECT_GT(depth("leader/president"), -0.6f);
        break;
      case 8:  // the document: touch it, decide it
        EXPECT_FALSE(Global::touchbool);
        ASSERT_EQ(tap("0_document"), "ok");
        step();
        ASSERT_EQ(Global::balloonstate, 5);
        hand_back();
        break;
      case 9:  // the quiz mark: touch it, answer the quiz
        ASSERT_EQ(tap("4_quiz"), "ok");
        step();
        ASSERT_EQ(Global::balloonstate, 13);
        hand_back();
        break;
      default:
        EXPECT_TRUE(Global::touchbool);
        ASSERT_EQ(tap(kTouch), "ok");
        break;
    }
    // The bars come forward at 3 and go back at 6, the menu at 10, the advisers at 12.
    const int next = Global::tutorial_num;
    if (next == 4) {
      EXPECT_LT(depth("1_popularity"), -0.6f);
    } else if (next == 7) {
      EXPECT_GT(depth("1_popularity"), -0.6f);
    } else if (next == 11) {
      EXPECT_LT(depth("0_policy"), -0.6f);
    } else if (next == 13) {
      EXPECT_LT(depth("2_guard"), -0.6f);
    }
  }
  EXPECT_EQ(Global::tutorial_num, 14);
  EXPECT_EQ(engine().store().get_int("tutorial"), 1);
  EXPECT_EQ(drive("active tutorial"), "false");
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_GT(depth("2_guard"), -0.6f);
  // The menu answers now; the cover of a month whose drift is done is already gone.
  step();
  ASSERT_EQ(tap("0_policy"), "ok");
  step();
  EXPECT_EQ(Global::balloonstate, 0);
}

TEST_F(TutorialTest, TouchesWhileTypingOrAtTheWaitingStepsDoNothing) {
  enter();
  step(3);
  ASSERT_EQ(Global::tutorial_num, 0);
  ASSERT_EQ(tap(kTouch), "ok");  // the text is still typing
  finish_typing();
  EXPECT_EQ(Global::tutorial_num, 1);
  // The office behind the overlay takes no touch.
  EXPECT_EQ(tap("0_document"), "covered by tutorial/touch");
  EXPECT_EQ(Global::balloonstate, -1);
  for (int i = 1; i < 7; ++i) {
    ASSERT_EQ(tap(kTouch), "ok");
    finish_typing();
  }
  ASSERT_EQ(Global::tutorial_num, 7);
  // Waiting for the leader: the overlay is deaf, the elements of other steps stay covered.
  ASSERT_EQ(drive("tap-at -3 -3"), "ok");
  step(120);
  EXPECT_EQ(Global::tutorial_num, 7);
  EXPECT_EQ(tap("4_quiz"), "covered by tutorial/touch");
  EXPECT_EQ(tap("2_guard"), "covered by tutorial/touch");
  EXPECT_EQ(Global::balloonstate, -1);
  // The back key does nothing while the tutorial runs.
  drive("back");
  EXPECT_EQ(drive("scene"), "3_ingame");
}

TEST_F(TutorialTest, TypingCountsFramesWhileThePauseHoldsGameTime) {
  Global::language = 0;
  enter();
  const std::string first = "어서오세요 대통령님\n취임을 축하드립니다";
  std::size_t shown = 0;
  for (int i = 0; i < 10 && shown == 0; ++i) {
    step();
    shown = engine::utf8::length(text(kText));
  }
  ASSERT_GT(shown, 0u);
  ASSERT_EQ(engine().time_scale(), 0.0f);
  const double game_time = engine().clock().scaled_ticks();
  for (int k = 1; k <= 6; ++k) {
    step(2);
    EXPECT_EQ(text(kText), engine::utf8::prefix(first, shown + static_cast<std::size_t>(k)));
  }
  EXPECT_EQ(engine().clock().scaled_ticks(), game_time);
}

TEST_F(TutorialTest, PopupClosedWithoutHandingBackStillGoesOnAndKeepsThePause) {
  enter();
  for (int i = 0; i < 8; ++i) {
    if (i > 0 && i != 7) {
      ASSERT_EQ(tap(kTouch), "ok");
    } else if (i == 7) {
      ASSERT_EQ(tap("president"), "ok");
      step();
      ASSERT_EQ(tap("3_status/x"), "ok");
    }
    finish_typing();
  }
  ASSERT_EQ(Global::tutorial_num, 8);
  ASSERT_EQ(tap("0_document"), "ok");
  step();
  Global::balloonstate = -1;  // a plain close, which also resumes the clock
  engine().set_time_scale(1.0f);
  step(1);
  EXPECT_EQ(Global::tutorial_num, 8);
  step(2);
  finish_typing();
  EXPECT_EQ(Global::tutorial_num, 9);
  EXPECT_EQ(engine().time_scale(), 0.0f);
}

TEST_F(TutorialTest, FinishedTutorialNeverShows) {
  engine().store().set_int("tutorial", 1);
  enter();
  step(2);
  EXPECT_EQ(drive("active tutorial"), "false");
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(tap("president"), "ok");
}

// The real binary: a fresh data folder, a term set up through the store, the tutorial finished by
// tapping, then the tax increase chosen.
TEST(TutorialFlow, FreshPlayerFinishesTheTutorialAndStartsTheTaxIncrease) {
  testing_support::TempDir dir;
  std::vector<std::string> c = {"step 1",
                                "set-key review int 1",
                                "set-key patch int 25",
                                "set-key prologue int 1",
                                "set-key presidentnum int 2",
                                "set-global presidentnum 2",
                                "set-global language 1"};
  for (const char* kv : {"die_2 int 1", "month_2 int 1", "money_2 int 300", "trans_2 int 1",
                         "election_2 int 1", "point_2 int 1", "using_stamina_2 int 0", "stamina_2 float 5",
                         "popularity_2 float 50", "power_2 float 50", "diplomacy_2 float 50"}) {
    c.push_back(std::string("set-key ") + kv);
  }
  for (const char* g : {"month 1", "money 300", "point 1", "using_stamina 0", "stamina 5", "popularity 50",
                        "power 50", "diplomacy 50", "balloonstate -1"}) {
    c.push_back(std::string("set-global ") + g);
  }
  c.push_back("load 3_ingame");
  c.push_back("step 2");
  const std::size_t start = c.size();
  c.push_back("timescale");     // [start]
  c.push_back("tap 0_policy");  // [start + 1] covered
  // Each text (at most 125 code points) types in 1 + 2 x 125 frames; the taps between them go to
  // the overlay.
  for (int i = 0; i < 14; ++i) {
    c.push_back("step 270");
    if (i == 6) {
      for (const char* s : {"tap president", "step 1", "tap 3_status/x"}) c.push_back(s);
    } else if (i == 7) {
      for (const char* s : {"tap 0_document", "step 1", "set-global balloonstate -1", "step 3"})
        c.push_back(s);
    } else if (i == 8) {
      for (const char* s : {"tap 4_quiz", "step 1", "set-global balloonstate -1", "step 3"}) c.push_back(s);
    } else {
      c.push_back("tap tutorial/touch");
    }
  }
  const std::size_t end = c.size();
  for (const char* s : {"key tutorial", "active tutorial", "timescale", "tap 0_policy", "step 1", "popup",
                        "tap 0_selectballoon/actions/action_0/button", "step 2", "scene"}) {
    c.push_back(s);
  }
  const auto run =
      testing_support::run_driver({"--headless", "--driver", "--data-dir", dir.path().string()}, c);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  ASSERT_EQ(run.answers.size(), c.size()) << run.stderr_text;
  EXPECT_EQ(run.answers[start], "0");
  EXPECT_EQ(run.answers[start + 1], "covered by tutorial/touch");
  for (std::size_t i = start + 2; i < end; ++i) EXPECT_EQ(run.answers[i], "ok") << i << " " << c[i];
  EXPECT_EQ(run.answers[end], "1");
  EXPECT_EQ(run.answers[end + 1], "false");
  EXPECT_EQ(run.answers[end + 2], "1");
  EXPECT_EQ(run.answers[end + 3], "ok");
  EXPECT_EQ(run.answers[end + 5], "0");
  EXPECT_EQ(run.answers[end + 6], "ok");
  EXPECT_EQ(run.answers[end + 8], "S_minigame_loading");
}

}  // namespace
