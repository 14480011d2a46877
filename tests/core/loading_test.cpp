// The loading screens: at least 4 s of game time, a slow load waited for, the picture and text rules,
// the minigame dots, and a screen entered while paused still runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/global.hpp"
#include "core/loading/ingame_loading_image.hpp"
#include "core/loading/ingame_loading_text.hpp"
#include "core/loading/loading_bar.hpp"
#include "core/loading/loading_image.hpp"
#include "core/loading/mini_loading_image.hpp"
#include "engine/assets.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using Clock = std::chrono::steady_clock;

class LoadingTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    // Comes after the base setup, which has to provide the engine before the game can be installed
    // in it.
    install_game();
  }

  // Loads `scene` as the game would and runs the tick that shows it.
  void enter(const std::string& scene) {
    // Loading is a request that the following tick carries out. That tick is already spent when a
    // test starts to count its own.
    engine().scenes().load(scene);
    step(1);
    ASSERT_EQ(active(), scene);
  }
  std::string active() { return engine().scenes().active_name(); }
  // The screen's image component; the test stops when the screen is gone.
  mandate::loading_image& image() {
    engine::Object* o = engine().find("loading_image");
    mandate::loading_image* c = o == nullptr ? nullptr : o->get_component<mandate::loading_image>();
    // An exception ends the whole test, which an ASSERT in a helper could not do, and it lets the
    // function return a reference.
    if (c == nullptr) throw std::runtime_error("no loading screen is shown (scene " + active() + ")");
    return *c;
  }
  std::string picture() { return engine().find("loading_image")->get_component<engine::Sprite>()->picture; }
  std::string label(const std::string& name) {
    return engine().find(name)->get_component<engine::Label>()->text;
  }

  // The background load runs on its own thread: give it the (real) time it needs to get ready.
  void wait_until_prepared() {
    // Measured in real time and without a tick, so the screen's game time stands still while the
    // load catches up. The tick counts in the tests depend on this.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // A progress of 0.9 counts as prepared; the scene is not switched until activation is allowed.
    while (image().async_operation->progress() < 0.9f && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(image().async_operation->progress(), 0.9f);
  }

  // Ticks until the active scene is no longer `scene`, at most `limit` ticks; returns the ticks run.
  long ticks_until_left(const std::string& scene, long limit) {
    // Returns the limit itself if the scene is still active, so callers compare against a number
    // below their limit.
    long n = 0;
    while (active() == scene && n < limit) {
      step(1);
      ++n;
    }
    return n;
  }
};

struct Screen {
  std::string scene, target;
  int minigamenum;
};

// The number in a minigame's scene name matches minigamenum: 5 leads to "4_5_News_conference".
const Screen kScreens[] = {
    {"S_ingame_loading", "3_ingame", 0},
    {"S_minigame_loading", "4_5_News_conference", 5},
    {"S_hearings_loading", "S_hearings", 0},
    {"S_appoint_loading", "S_appoint", 0},
};

TEST_F(LoadingTest, AFastLoadStillShowsTheScreenForFourSecondsOfGameTime) {
  for (const Screen& s : kScreens) {
    // Set before entering, because the minigame screen picks its target from it.
    Global::minigamenum = s.minigamenum;
    enter(s.scene);
    wait_until_prepared();
    // 239 ticks at 60 a second are about 3.98 s, just short of the four seconds.
    step(239);
    ASSERT_EQ(active(), s.scene) << "left before 4 s";
    EXPECT_FALSE(image().async_operation->allow_activation);
    // 240 ticks is 4 s; summing the frame times in float may take one tick more.
    EXPECT_LE(ticks_until_left(s.scene, 3), 2) << s.scene;
    EXPECT_EQ(active(), s.target);
  }
}

TEST_F(LoadingTest, ASlowLoadIsWaitedForWhileTheBarShowsItsProgress) {
  std::atomic<bool> release{false};
  // Opens the gate on every way out, a failed ASSERT included. Otherwise the loading thread would
  // wait in the hook for ever.
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = true; }
  } guard{release};
  // Called on the loading thread, which it holds up until the flag is set; hence the atomic.
  renderer().prepare_hook = [&](const std::vector<std::string>&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  enter("S_ingame_loading");
  // 600 ticks are 10 s, well past the minimum, so only the unfinished load can still hold the
  // screen.
  step(600);
  ASSERT_EQ(active(), "S_ingame_loading");
  EXPECT_NEAR(image().fTime, 10.0f, 0.01f);
  // The four seconds are over, so activation is already allowed although nothing is ready to be
  // activated.
  EXPECT_TRUE(image().async_operation->allow_activation);
  // The progress sequence runs after the per-frame step, so the bar shows the load, not the time.
  EXPECT_FLOAT_EQ(image().slider->value, 0.0f);

  release = true;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  // The released load needs real time to finish, so each tick is followed by a short sleep, up to
  // a real deadline of five seconds.
  while (active() == "S_ingame_loading" && Clock::now() < deadline) {
    step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(active(), "3_ingame");
}

TEST_F(LoadingTest, OnceLoadedTheBarShowsTheElapsedTimeAndIsFullAtFourSeconds) {
  enter("S_ingame_loading");
  wait_until_prepared();
  // 120 ticks are 2 s, half of the bar's four.
  step(120);
  EXPECT_NEAR(image().slider->value, 2.0f, 1e-4f);
  EXPECT_NEAR(image().slider->fraction(), 0.5f, 1e-4f);
  // Brings the total to 239 ticks, a fraction of about 0.996. One more tick could switch the
  // scene, and then image() would throw.
  step(119);
  EXPECT_GT(image().slider->fraction(), 0.99f);
}

TEST_F(LoadingTest, TheInGamePictureIsDrawnFromTheFirstEighteenSlotsAndTheTipFromTwenty) {
  struct Case {
    int picture_draw, tip_draw, language;
    std::string picture, tip;
  };
  // Queued draws are clamped into the asked range, so 18 and 20 show the ranges' upper bounds.
  const Case cases[] = {
      {0, 0, 0, "loading/ingame_0",
       "지지율이 너무 낮으면\n탄핵당하거나 국정 운영에\n차질이 생길 수 있습니다"},
      {18, 20, 1, "loading/ingame_17",
       "appoint a minister every\nyear. Choose a good\npartner to run the\npresident and the state"},
      {3, 17, 1, "loading/ingame_3",
       "The longer you keep\nFiver in the mini\ngame, you get\nthe more bonus points"},
  };
  for (const Case& c : cases) {
    Global::language = c.language;
    // The queue is used up in order, so swapping these two lines would give the picture the tip's
    // number.
    engine().random().queue_int(c.picture_draw);  // the picture draws first,
    engine().random().queue_int(c.tip_draw);      // then the tip
    enter("S_ingame_loading");
    auto* img = engine().find("loading_image")->get_component<mandate::ingame_loading_image>();
    // The list holds 30 pictures, yet a draw of 18 ends at 17: the slots from 18 on are out of the
    // draw's reach.
    ASSERT_EQ(img->_image.size(), 30u);
    EXPECT_EQ(picture(), c.picture);
    EXPECT_EQ(img->num, std::min(c.picture_draw, 17));
    EXPECT_EQ(engine().find("loading_text")->get_component<mandate::ingame_loading_text>()->num,
              std::min(c.tip_draw, 19));
    EXPECT_EQ(label("loading_text"), c.tip);
  }
}

TEST_F(LoadingTest, TheOtherScreensShowTheMinigameOrTheLanguage) {
  struct Case {
    std::string scene;
    int minigamenum, language;
    std::string picture, text, target;
  };
  const Case cases[] = {
      {"S_minigame_loading", 7, 0, "loading/minigame_7",
       "비행기가 국가에 도착할때\n타이밍에 맞춰 버튼을 누르세요", "4_7_Foreign_visit"},
      {"S_minigame_loading", 11, 1, "loading/minigame_11",
       "Eat food that you can\neat at the banquet and\nfood that you can not eat", "4_11_Dinner"},
      {"S_hearings_loading", 0, 1, "loading/hearings_1",
       "At the hearing\nlet the witness say\nit is true or false", "S_hearings"},
      {"S_hearings_loading", 0, 0, "loading/hearings_0",
       "청문회장에서 증인의 말이\n진실인가 거짓인가\n제보를 통해 가려내세요", "S_hearings"},
      {"S_appoint_loading", 0, 0, "loading/appoint_0",
       "유능한 후보자의\n이력서를 선택하여\n장관으로 임명하세요", "S_appoint"},
      {"S_appoint_loading", 0, 1, "loading/appoint_1",
       "Select a competent\ncandidate's resume and\nappoint to be a minister", "S_appoint"},
  };
  // Minigame screens take picture, text and target from the minigame number. The other two keep
  // one target and pick the picture by language, for example "loading/hearings_1" for English.
  for (const Case& c : cases) {
    Global::minigamenum = c.minigamenum;
    Global::language = c.language;
    enter(c.scene);
    EXPECT_EQ(picture(), c.picture) << c.scene;
    EXPECT_EQ(label("loading_text"), c.text) << c.scene;
    EXPECT_EQ(image().async_operation->scene(), c.target);
  }
}

TEST_F(LoadingTest, TheDotsGrowEveryTwentyFramesAndClearOnTheEighthStep) {
  // The entering tick is not counted below: the first dot comes 20 ticks after it.
  enter("S_minigame_loading");
  EXPECT_EQ(label("loading_dot"), "");
  step(19);
  EXPECT_EQ(label("loading_dot"), "");
  step(1);
  EXPECT_EQ(label("loading_dot"), ". ");
  step(20);
  EXPECT_EQ(label("loading_dot"), ". . ");
  // 140 ticks so far make seven dots. Tick 160 would bring the eighth and clears the text instead,
  // and tick 180 starts again with one. All of this fits within the screen's 240 ticks.
  step(100);
  EXPECT_EQ(label("loading_dot"), ". . . . . . . ");
  step(20);
  EXPECT_EQ(label("loading_dot"), "");
  step(20);
  EXPECT_EQ(label("loading_dot"), ". ");
}

TEST_F(LoadingTest, AScreenEnteredWhilePausedRunsAndHandsOver) {
  // With a time scale of 0 the screen's elapsed time would not grow and it could not reach four
  // seconds, so entering it has to set the scale back to 1.
  engine().set_time_scale(0.0f);
  enter("S_hearings_loading");
  EXPECT_EQ(engine().time_scale(), 1.0f);
  wait_until_prepared();
  // A screen that stayed would return the limit of 242. 241 allows the one extra tick that summing
  // floats may cost.
  EXPECT_LE(ticks_until_left("S_hearings_loading", 242), 241);
  EXPECT_EQ(active(), "S_hearings");
}

// The counterpart of the test above: a minigame scene entered directly must come up with time
// stopped.
TEST_F(LoadingTest, AMinigameThatStartsPausedForItsIntroStaysPaused) {
  enter("4_0_TaxUp");
  EXPECT_EQ(engine().time_scale(), 0.0f);
}

TEST_F(LoadingTest, EveryPicturePreparedInTheBackgroundExists) {
  // Goes through every registered scene, not just those behind a loading screen. A name such as
  // "loading/minigame_7" must exist as art/loading/minigame_7.svg under the asset root.
  for (const std::string& name : engine().scenes().names()) {
    for (const std::string& p : engine().scenes().info(name)->pictures) {
      EXPECT_TRUE(std::filesystem::exists(engine::asset_root() / "art" / (p + ".svg"))) << name << ": " << p;
    }
  }
}

}  // namespace
