// The office's option popup, game list and credits: the sound switch and the music, the buttons'
// popups and addresses, and the three popups keeping their children active while hidden.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "core/scenes.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/settings.hpp"
#include "core/ui/bs.hpp"
#include "frontend/options/options_popups.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// The tests build the popups in a bare scene, set Global::balloonstate or tap, step, and then read
// positions, labels and volumes. A popup in place stands at x = 0, a hidden one at x = 8.
class OptionsTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }
  // The office's popups with their contents, and two music players that follow the switch.
  void open_scene(int language) {
    Global::language = language;
    load_scene("options_scene", [](engine::Engine& e, engine::Object& root) {
      engine::Object& popups = mandate::build_ingame_popups(e, root);
      mandate::fill_options_popups(e, popups);
      // Two players, so that a switch reaching just the first one it finds would fail the volume
      // checks.
      for (const char* name : {"music_a", "music_b"}) {
        engine::Object& music = root.add_child(name);
        music.add_component<engine::AudioPlayer>("music/main_theme", true);
        music.add_component<mandate::bs>();
      }
    });
    step(2);
  }
  void open_popup(int n) {
    // Writing the number directly takes the place of the button that opens the popup. The popups
    // follow it on the next tick, so positions are read after the step.
    Global::balloonstate = n;
    step(1);
  }
  float volume(const char* name) { return engine().find(name)->get_component<engine::AudioPlayer>()->volume(); }
  float x_of(const std::string& name) { return engine().find(name)->local_position().x; }
  float knob_z() { return engine().find("0_sound/knob")->local_position().z; }
};

TEST_F(OptionsTest, SoundSwitchFlipsTheSoundEveryMusicAndTheKnob) {
  open_scene(0);
  open_popup(1);
  EXPECT_FLOAT_EQ(knob_z(), 0.02f);  // on: the knob hides behind the green face
  EXPECT_EQ(text("0_sound/state"), "켜짐");

  EXPECT_EQ(tap("1_option/0_sound"), "ok");
  step(1);
  EXPECT_FALSE(Global::soundbool);
  EXPECT_FLOAT_EQ(knob_z(), -0.02f);
  EXPECT_FLOAT_EQ(volume("music_a"), 0.0f);
  EXPECT_FLOAT_EQ(volume("music_b"), 0.0f);
  EXPECT_EQ(text("0_sound/state"), "꺼짐");
  EXPECT_EQ(Global::balloonstate, 1);  // the switch leaves the popup open

  // The second tap has to undo the first in full, so both volumes return from 0 to 1.
  EXPECT_EQ(tap("1_option/0_sound"), "ok");
  step(1);
  EXPECT_TRUE(Global::soundbool);
  EXPECT_FLOAT_EQ(knob_z(), 0.02f);
  EXPECT_FLOAT_EQ(volume("music_a"), 1.0f);
  EXPECT_FLOAT_EQ(volume("music_b"), 1.0f);
}

TEST_F(OptionsTest, OptionButtonsOpenTheGameListTheCreditsAndTheStorePage) {
  open_scene(1);
  const engine::Settings settings = engine::Settings::load();
  struct Case {
    const char* button;
    int popup;
  };
  for (const Case c : {Case{"2_games", 15}, Case{"3_credits", 16}}) {
    // The option popup is opened again for each case, because the case before leaves balloonstate
    // at 15.
    open_popup(1);
    EXPECT_EQ(tap("1_option/" + std::string(c.button)), "ok");
    step(1);
    EXPECT_EQ(Global::balloonstate, c.popup) << c.button;
    EXPECT_FLOAT_EQ(x_of("1_option"), 8.0f) << c.button;
    EXPECT_FLOAT_EQ(x_of(c.popup == 15 ? "15_games" : "16_credits"), 0.0f) << c.button;
  }
  // Checked before the tap on "1_review", so that the single address found afterwards can come
  // from that button alone.
  EXPECT_TRUE(device().opened_urls.empty());
  open_popup(1);
  EXPECT_EQ(tap("1_option/1_review"), "ok");
  // ASSERT rather than EXPECT: back() on an empty list would be undefined.
  ASSERT_EQ(device().opened_urls.size(), 1u);
  EXPECT_EQ(device().opened_urls.back(), settings.text("store_page"));
  EXPECT_EQ(Global::balloonstate, 1);

  // The close button leaves the credits for the office.
  open_popup(16);
  EXPECT_EQ(tap("16_credits/x"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
}

// Each entry shows its own game in the language and opens that game's address, not a neighbour's.
TEST_F(OptionsTest, GameListEntriesShowAndOpenTheirOwnGameInBothLanguages) {
  const engine::Settings settings = engine::Settings::load();
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    // The list has to start empty for each language, since its size is compared with n + 1.
    // Without this the second language would begin at 3.
    device().opened_urls.clear();
    open_scene(language);
    open_popup(15);
    const std::string lang = language == 0 ? "ko" : "en";
    for (int n = 0; n < 3; ++n) {
      const std::string entry = "15_games/games_" + std::to_string(n);
      const std::string base = "games." + std::to_string(n) + ".";
      EXPECT_EQ(text(entry + "/games_title_" + std::to_string(n)), settings.text(base + "title." + lang));
      std::string description = settings.text(base + "description." + lang);
      // The settings hold real line breaks, while text() answers with a backslash and an "n", so
      // the expected text is converted the same way. The search resumes at the replaced spot, and
      // as the replacement holds no line break the loop ends.
      for (std::size_t at = description.find('\n'); at != std::string::npos; at = description.find('\n', at))
        description.replace(at, 1, "\\n");
      EXPECT_EQ(text(entry + "/description"), description);
      EXPECT_EQ(tap(entry), "ok");
      ASSERT_EQ(device().opened_urls.size(), static_cast<std::size_t>(n + 1));
      EXPECT_EQ(device().opened_urls.back(), settings.text(base + "store_page"));
    }
    EXPECT_EQ(Global::balloonstate, 15);
  }
}

TEST_F(OptionsTest, HiddenOptionPopupsKeepTheirChildrenActive) {
  open_scene(0);
  const char* children[] = {"1_option/0_sound/knob", "1_option/3_credits", "15_games/games_2/description",
                            "16_credits/thanks"};
  // Starts and ends with -1, so the popups are checked hidden both before they were opened and
  // after.
  for (int open : {-1, 1, 15, 16, -1}) {
    open_popup(open);
    for (const char* popup : {"1_option", "15_games", "16_credits"}) {
      // The underscore keeps the numbers apart: 1 gives "1_", which matches "1_option" but neither
      // "15_games" nor "16_credits". -1 gives "-1_" and matches none of them.
      const bool shown = std::string(popup).starts_with(std::to_string(open) + "_");
      EXPECT_FLOAT_EQ(x_of(popup), shown ? 0.0f : 8.0f) << popup << " with " << open;
    }
    // Hiding may move a popup away but not deactivate it, so these answers stay "true" whichever
    // popup is open.
    for (const char* child : children) EXPECT_EQ(drive(std::string("active ") + child), "true") << child << " with " << open;
  }
}

}  // namespace
