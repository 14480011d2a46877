// The news conference: microphones judged against the shield and the quest colour, at most five in
// flight, the pace by running time only, the cleared-leader pace, the quest line and the end of the play.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/news_conference/news_conference.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::mike;

class NewsConference : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 5;
    Global::presidentnum = 3;
    Global::balloonstate = -1;
  }
  // Loads the scene with `quest` as the colour to block and runs the intro.
  void play(int quest = 0) {
    engine().random().queue_int(quest);
    engine().scenes().load("4_5_News_conference");
    step(1);
    for (int i = 0; i < 1000 && engine().time_scale() != 1.0f; ++i) step(1);
  }
  mandate::mikemanager& launcher() { return part<mandate::mikemanager>("mikemanager"); }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  engine::Object& mic(int i) { return *obj("mikemanager").child(static_cast<std::size_t>(i)); }
  int flying() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += mic(i).active_self() ? 1 : 0;
    return n;
  }
  // The next launched microphone: its colour, start x and y in tenths, and spin in tenths of a degree.
  void queue_mic(int colour, int x_tenths = 0, int y_tenths = -40, int spin_tenths = 50) {
    for (int v : {colour, x_tenths, y_tenths, spin_tenths}) engine().random().queue_int(v);
  }
  // Steps until microphone `i` has been launched and has come down again.
  void until_landed(int i) {
    for (int n = 0; n < 600 && !mic(i).active_self(); ++n) step(1);
    ASSERT_TRUE(mic(i).active_self());
    for (int n = 0; n < 600 && mic(i).active_self(); ++n) step(1);
    ASSERT_FALSE(mic(i).active_self());
  }
};

struct JudgeCase {
  bool shield;
  int colour;  // quest colour is 2 (green)
  bool success;
};

TEST_F(NewsConference, TheQuestColourMustMeetTheShieldAndEveryOtherColourTheLeader) {
  const JudgeCase cases[] = {{true, 2, true}, {false, 0, true}, {false, 1, true},
                             {true, 0, false}, {true, 1, false}, {false, 2, false}};
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "shield " << c.shield << " colour " << c.colour);
    Global::perfect = Global::miss = 0;
    play(2);
    queue_mic(c.colour, 3, -35);
    if (c.shield) {
      ASSERT_EQ(drive("press news_button"), "ok");
    }
    EXPECT_EQ(part<mandate::news_president>("president").shieldbool, c.shield);
    for (int n = 0; n < 600 && !mic(0).active_self(); ++n) step(1);
    const mike& m = part<mike>("mike_0");
    EXPECT_EQ(m.colorran, c.colour);
    EXPECT_FLOAT_EQ(m.x, 0.3f);
    EXPECT_FLOAT_EQ(m.y, -3.5f);
    EXPECT_FLOAT_EQ(m.angran, 5.0f);
    EXPECT_NEAR(m.ang, std::atan2(2.2 + 3.5, -0.3) * 180.0 / 3.14159265358979, 1e-4);
    const float left_before = bar().timevalue;
    int frames = 0;
    while (mic(0).active_self() && frames < 600) {
      step(1);
      ++frames;
    }
    ASSERT_FALSE(mic(0).active_self());
    EXPECT_EQ(Global::perfect, c.success ? 1 : 0);
    EXPECT_EQ(Global::miss, c.success ? 0 : 1);
    // A failure costs three seconds on top of the frames that went by.
    EXPECT_FLOAT_EQ(bar().timevalue, left_before - static_cast<float>(frames) - (c.success ? 0.0f : 180.0f));
    const std::string mark = obj("OX_6").get_component<engine::Sprite>()->picture;
    EXPECT_EQ(mark, c.success ? "news_conference/mark_o" : "news_conference/mark_x");
    EXPECT_EQ(obj("OX_6").local_position(), (engine::Vec3{0.0f, -1.0f, -0.15f}));
    EXPECT_EQ(obj("news_effect").active_self(), c.success);
    step(31);
    EXPECT_EQ(obj("OX_6").local_position(), (engine::Vec3{0.0f, -1.0f, 0.15f}));
    if (c.shield) {
      ASSERT_EQ(drive("release news_button"), "ok");
    }
    EXPECT_FALSE(part<mandate::news_president>("president").shieldbool);
  }
}

TEST_F(NewsConference, TheQuestLineNamesOneColourForThePlayInTheLanguage) {
  struct Line {
    int quest;
    int language;
    const char* text;
  };
  const Line lines[] = {{0, 0, "빨간색 마이크를 막으세요"}, {1, 1, "Defend the white mic"},
                        {2, 1, "Defend the green mic"}, {2, 0, "초록색 마이크를 막으세요"}};
  for (const Line& l : lines) {
    Global::language = l.language;
    play(l.quest);
    EXPECT_EQ(part<mandate::quest_6>("Quest").questnum, l.quest);
    EXPECT_EQ(part<mandate::quest_6>("Quest_shadow").questnum, l.quest);
    EXPECT_EQ(part<engine::Label>("Quest").text, l.text);
    EXPECT_EQ(part<engine::Label>("Quest_shadow").text, l.text);
    step(600);
    EXPECT_EQ(part<mandate::quest_6>("Quest").questnum, l.quest);
  }
}

TEST_F(NewsConference, NoSixthMicrophoneWhileFiveFlyHoweverShortTheInterval) {
  play();
  launcher().zentime = 0.01f;  // one frame, once the running 0.9 s wait is over
  step(53);
  EXPECT_EQ(flying(), 0);
  step(1);
  EXPECT_EQ(flying(), 1);
  step(20);
  EXPECT_EQ(flying(), 5);
  EXPECT_EQ(obj("mikemanager").child_count(), 5u);
  // One that lands is sent again at once, from below the screen.
  for (int n = 0; n < 300 && Global::perfect + Global::miss == 0; ++n) {
    step(1);
    EXPECT_EQ(flying(), 5);
  }
  ASSERT_EQ(Global::perfect + Global::miss, 1);
  int fresh = 0;
  for (int i = 0; i < 5; ++i) fresh += part<mike>("mike_" + std::to_string(i)).y <= -3.0f + 0.1f ? 1 : 0;
  EXPECT_EQ(fresh, 1);
}

TEST_F(NewsConference, FlightAndLaunchingStandStillWhilePausedAndTheSpeedUpsCountRunningTime) {
  play();
  const double go = engine().clock().scaled_ticks();
  EXPECT_FLOAT_EQ(launcher().zentime, 0.9f);
  EXPECT_FLOAT_EQ(launcher().speed, 0.075f);
  step(54);  // the first microphone leaves 0.9 s after "go"
  ASSERT_EQ(flying(), 1);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  const engine::Vec3 at = mic(0).local_position();
  step(600);
  EXPECT_EQ(mic(0).local_position(), at);
  EXPECT_EQ(flying(), 1);
  EXPECT_FLOAT_EQ(launcher().zentime, 0.9f);
  ASSERT_EQ(tap("mini_pause"), "ok");
  step(180);
  // Five seconds of play are 300 ticks of game time after "go".
  while (engine().clock().scaled_ticks() - go < 299.0) step(1);
  EXPECT_FLOAT_EQ(launcher().zentime, 0.9f);
  step(1);
  EXPECT_FLOAT_EQ(launcher().zentime, 0.85f);
  EXPECT_FLOAT_EQ(launcher().speed, 0.08f);
}

TEST_F(NewsConference, ALeaderWithAFinishedTermFacesFasterMicrophones) {
  engine().store().set_int("clear_3", 2);
  play();
  EXPECT_FLOAT_EQ(launcher().zentime, 0.6f);
  EXPECT_FLOAT_EQ(launcher().speed, 0.09f);
  step(35);
  EXPECT_EQ(flying(), 0);
  step(1);
  ASSERT_EQ(flying(), 1);
  EXPECT_FLOAT_EQ(part<mike>("mike_0").speed, 0.09f);
}

TEST_F(NewsConference, TimeOverLeavesMicrophonesUnjudgedAndTheBannerReturnsWithTheResult) {
  play();
  while (bar().timevalue > 0.0f) step(1);
  step(1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(mic(i).get_component<mike>()->mikebool) << i;
  const int reports = Global::perfect + Global::miss;
  queue_mic(1);
  for (int n = 0; n < 400 && engine().scenes().active_name() == "4_5_News_conference"; ++n) {
    step(1);
    EXPECT_EQ(Global::perfect + Global::miss, reports);
  }
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
