// The O/X quiz of popup 13: the statement, the reward, the answer key of quiz.json (0: O is right,
// 1: X is right), the mark and its sound, one answer only, the closing after 60 frames, leader 3's
// double reward and the tutorial's end of the quiz.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "engine/text/text_table.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// The tests share one route: enter loads the office for a leader with 150 money, open shows a
// chosen statement and reward, and a tap on one of the two buttons answers. Random draws are
// queued just ahead of the step or tap that uses them.
class QuizTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine().store().set_int("tutorial", 1);
    engine().store().set_int("review", 1);
    Global::language = 1;
    Global::month = 3;
    Global::soundbool = true;
  }
  // Money goes into both Global and the leader's store entry, so the two agree when the scene
  // loads. Language and other settings must be in place before the call.
  void enter(int leader) {
    Global::presidentnum = leader;
    Global::money = 150;
    engine().store().set_int("trans_" + std::to_string(leader), 1);
    engine().store().set_int("money_" + std::to_string(leader), 150);
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    engine().scenes().load("3_ingame");
    step();
  }
  // The popup draws the statement first and the reward second, so the queue has to be filled in
  // that order. The check on ox_num shows that the first draw really became the statement.
  void open(int statement, int reward) {
    engine().random().queue_int(statement);
    engine().random().queue_int(reward);
    Global::balloonstate = 13;
    step();
    ASSERT_EQ(Global::ox_num, statement);
  }
  std::string label(const std::string& path) { return engine().find(path)->get_component<engine::Label>()->text; }
  engine::Object& mark() { return *engine().find("13_quiz/mark"); }
};

TEST_F(QuizTest, AnswerKeyRewardAndMark) {
  const engine::TextTable quiz = engine::TextTable::load("quiz");
  struct Case {
    int statement;
    const char* button;
    bool right;
  };
  // Statements 9 and 11 are answered both ways to cover all four pairs of key and button. The row
  // for 133 picks its button from the table itself, so it is right whichever answer the table
  // holds.
  const Case cases[] = {
      {9, "3_O_button", false}, {9, "4_X_button", true},  {11, "3_O_button", true}, {11, "4_X_button", false},
      {59, "3_O_button", true}, {66, "4_X_button", true}, {68, "3_O_button", false}, {0, "3_O_button", true},
      {1, "4_X_button", true},  {133, quiz.row(133).value("answer", 0) == 0 ? "3_O_button" : "4_X_button", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.statement) + " " + c.button);
    enter(0);
    open(c.statement, 47);
    EXPECT_EQ(label("13_quiz/explan"), quiz.text(static_cast<std::size_t>(c.statement)).en);
    EXPECT_EQ(label("13_quiz/reward"), "reward : money + 47");
    // A smaller z is nearer the viewer: at 0.5 the mark is hidden behind the popup, and the answer
    // moves it to -0.5 in front.
    EXPECT_EQ(mark().local_position().z, 0.5f) << "the mark waits behind the popup";
    ASSERT_EQ(tap(std::string("13_quiz/") + c.button), "ok");
    // A right answer pays at once, 150 + 47 = 197, and a wrong one costs nothing.
    EXPECT_EQ(Global::money, c.right ? 197 : 150);
    EXPECT_EQ(mark().get_component<engine::Sprite>()->picture, c.right ? "aides/mark_o" : "aides/mark_x");
    EXPECT_EQ(mark().local_position().z, -0.5f);
    auto* sound = mark().get_component<engine::AudioPlayer>();
    EXPECT_EQ(sound->clip(), c.right ? "sfx/correct" : "sfx/wrong");
    EXPECT_TRUE(sound->is_playing());
    for (const char* b : {"3_O_button", "4_X_button"}) {
      EXPECT_FALSE(engine().find(std::string("13_quiz/") + b)->get_component<engine::TouchArea>()->touchable());
    }
    // The popup is still open after 57 steps and closed two steps later, which pins the closing to
    // a narrow window without depending on the exact frame.
    step(57);
    EXPECT_EQ(Global::balloonstate, 13);
    EXPECT_EQ(engine().time_scale(), 0.0f);
    step(2);
    EXPECT_EQ(Global::balloonstate, -1) << "closed 60 frames after the answer";
    EXPECT_EQ(engine().time_scale(), 1.0f);
    step(2);
    EXPECT_EQ(engine().store().get_int("money_0"), c.right ? 197 : 150);
  }
}

TEST_F(QuizTest, KoreanStatementAndReward) {
  Global::language = 0;
  enter(0);
  open(66, 80);
  EXPECT_EQ(label("13_quiz/explan"), "달은 1년에 38cm씩\n지구에서부터 멀어지고 있습니다");
  EXPECT_EQ(label("13_quiz/reward"), "보상 : 돈 + 80");
}

TEST_F(QuizTest, LeaderThreeSometimesPaysTwice) {
  struct Case {
    int leader;
    int draw;
    int money;
  };
  // Only leader 3 with a draw of 0 gets twice the reward: 150 + 2 * 30 = 210. Draws 1 and 9 pay 30
  // once, and so does leader 4 even with a 0.
  for (const Case c : {Case{3, 0, 150 + 60}, Case{3, 1, 150 + 30}, Case{3, 9, 150 + 30}, Case{4, 0, 150 + 30}}) {
    SCOPED_TRACE("leader " + std::to_string(c.leader) + " draw " + std::to_string(c.draw));
    enter(c.leader);
    open(11, 30);
    // This draw is queued after open has used its two, so it is the one waiting when the answer is
    // tapped.
    engine().random().queue_int(c.draw);
    ASSERT_EQ(tap("13_quiz/3_O_button"), "ok");
    EXPECT_EQ(Global::money, c.money);
    EXPECT_EQ(label("13_quiz/reward"), "reward : money + 30") << "the reward shown stays single";
    // Seventy steps outlast the 60 frames before closing, so the next case starts without a popup.
    step(70);
  }
}

TEST_F(QuizTest, OnlyTheFirstAnswerCountsAndTheTutorialTakesTheEnd) {
  enter(0);
  engine().store().set_int("tutorial", 0);
  int steps = 0;
  // The hook replaces what follows the quiz in the tutorial and merely counts its calls. It has to
  // be in place before the popup closes.
  mandate::popup_hooks(engine()).tutorial_step = [&](engine::Object&) { ++steps; };
  open(11, 50);
  ASSERT_EQ(tap("13_quiz/3_O_button"), "ok");
  // The first answer switches both touch areas off, so the second tap is refused and the money
  // stays at 150 + 50 = 200.
  EXPECT_NE(tap("13_quiz/4_X_button"), "ok");
  EXPECT_EQ(Global::money, 200);
  step(60);
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(engine().time_scale(), 0.0f) << "the tutorial, not the quiz, resumes the clock";
}

}  // namespace
