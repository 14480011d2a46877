// The start-up scene: screen set-up, the language choice and the logo's hand-over after 2 s.
#include <gtest/gtest.h>

#include <string>

#include "app/game.hpp"
#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Runs the real installation and start on a headless engine, so each test sets the store or device
// first, then calls start() and counts ticks from the scene's first one.
class StartupTest : public testing_support::HeadlessEngine {
 protected:
  // Installs the game with `language_override` and runs the tick that shows the start-up scene.
  void start(const std::string& language_override = "") {
    mandate::GameOptions options;
    options.language_override = language_override;
    mandate::install_game(engine(), options);
    mandate::start_game(engine());
    step(1);
  }
  std::string scene() { return engine().scenes().active_name(); }
};

TEST_F(StartupTest, SetsThePortraitScreenAndSixtyFramesAWindowOnTheDesktop) {
  start();
  EXPECT_EQ(device().width, 720);
  EXPECT_EQ(device().height, 1280);
  EXPECT_FALSE(device().fullscreen);
  EXPECT_EQ(device().target_fps, 60);
  EXPECT_EQ(engine().find("logo")->get_component<engine::Sprite>()->picture, "logo/studio_logo");
}

TEST_F(StartupTest, AFreshInstallationGoesToThePrologueAfterTwoSecondsAndNotBefore) {
  start();
  ASSERT_EQ(scene(), mandate::kStartupScene);
  // At 60 ticks a second, 2 s are 120 ticks: after 119 the logo still stands, and the next one
  // ends it.
  step(119);
  EXPECT_EQ(scene(), mandate::kStartupScene);
  step(1);
  EXPECT_EQ(scene(), "S_prologue");
}

TEST_F(StartupTest, OnceThePrologueWasSeenTheLogoLeadsToTheMainMenu) {
  // Written before start(), so the save already says so when the game is installed.
  mandate::keys::write_int(engine().store(), mandate::keys::prologue, 1);
  start();
  wait(2.0);
  EXPECT_EQ(scene(), "1_main");
}

TEST_F(StartupTest, TheLogoWaitsInGameTime) {
  start();
  engine().set_time_scale(0.0f);
  // 300 ticks are 5 s of frames, well past the 2 s, but at scale 0 no game time passes.
  step(300);
  EXPECT_EQ(scene(), mandate::kStartupScene);
}

TEST_F(StartupTest, KoreanDevicesGetKoreanEveryOtherLanguageEnglishAndTheOverrideWins) {
  struct Case {
    std::string device, override_tag;
    int language;
  };
  // "kok" begins with "ko" yet gets English, so the whole language part must match, up to a "-" or
  // "_" or the end. The last two rows set the override against the device.
  const Case cases[] = {
      {"ko_KR.UTF-8", "", 0}, {"ko", "", 0},   {"ko-KR", "", 0},
      {"de", "", 1},          {"en", "", 1},   {"en_US.UTF-8", "", 1},
      {"kok", "", 1},         {"en", "ko", 0}, {"ko_KR.UTF-8", "en", 1},
  };
  for (const Case& c : cases) {
    // 7 is neither result, so a value left by the previous case cannot pass for a fresh choice.
    Global::language = 7;
    device().language = c.device;
    mandate::GameOptions options;
    options.language_override = c.override_tag;
    // Installed again on the same engine for each case, so installing and starting must bear
    // repetition.
    mandate::install_game(engine(), options);
    mandate::start_game(engine());
    step(1);
    EXPECT_EQ(Global::language, c.language)
        << "device " << c.device << ", override '" << c.override_tag << "'";
  }
}

}  // namespace
