// The ending: the kind chosen by the strongest statistic (ties included), the clear level and month
// stored, the five texts typed over four pictures, and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "frontend/ending/ending_components.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

struct KindCase {
  float popularity, power, diplomacy;
  int level;
};

// Popularity wins only when it is above both others. Otherwise power wins if it is above diplomacy
// and at least equal to popularity, and all that remains goes to diplomacy. So 40/40/30 gives 2,
// while 40/30/40 and 0/0/0 give 3. The 40.1 rows show that a small lead is enough.
const std::vector<KindCase> kKinds = {
    {50, 40, 30, 1}, {40.1f, 40, 40, 1},                   // popularity strictly first
    {40, 40, 30, 2},                                       // popularity = power > diplomacy: dictatorship
    {30, 50, 40, 2}, {40, 40.1f, 40, 2}, {40, 30, 40, 3},  // popularity = diplomacy > power
    {30, 40, 40, 3},                                       // power = diplomacy > popularity
    {40, 40, 40, 3}, {0, 0, 0, 3},                         // all equal
    {30, 30, 31, 3}, {100, 0, 100, 3},
};

TEST(EndingKind, TakesTheStrongestStatisticWithTiesAsDescribed) {
  for (const auto& k : kKinds) {
    EXPECT_EQ(mandate::ending_kind(k.popularity, k.power, k.diplomacy), k.level)
        << k.popularity << " / " << k.power << " / " << k.diplomacy;
  }
}

// One run of the whole ending: the statistics and language go in, and level, picture and music are
// what must come out. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique.
struct EndingCase {
  const char* name;
  float popularity, power, diplomacy;
  int language;
  int level;
  const char* picture;
  const char* music;
};

class EndingScene : public testing_support::HeadlessEngine, public ::testing::WithParamInterface<EndingCase> {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }
};

TEST_P(EndingScene, StoresTheClearLevelTypesItsTextsAndReturnsToTheMenu) {
  const EndingCase& c = GetParam();
  Global::presidentnum = 10;
  Global::language = c.language;
  Global::month = 60;
  Global::popularity = c.popularity;
  Global::power = c.power;
  Global::diplomacy = c.diplomacy;
  auto& store = engine().store();
  // The stored month starts equal to the one in Global, and the ending must move both on from 60
  // to 61.
  store.set_int("month_10", 60);
  // The old level is always chosen to differ from the expected one, so a scene that stores nothing
  // cannot pass by chance.
  store.set_int("clear_10", c.level == 3 ? 1 : 3);  // an older level is replaced
  store.set_int("clear_1", 2);                      // another leader's stays
  engine().scenes().load("S_ending");
  step();
  ASSERT_EQ(engine().scenes().active_name(), "S_ending");

  EXPECT_EQ(Global::month, 61);
  EXPECT_EQ(store.get_int("month_10"), 61);
  EXPECT_EQ(store.get_int("clear_10"), c.level);
  EXPECT_EQ(store.get_int("clear_1"), 2);
  EXPECT_EQ(store.get_int("clear_explain"), 1);

  engine::Object& image = *engine().scene_root().find("image");
  auto& sprite = *image.get_component<engine::Sprite>();
  auto& music = *image.get_component<engine::AudioPlayer>();
  auto& label = *engine().scene_root().find("text")->get_component<engine::Label>();
  EXPECT_FLOAT_EQ(sprite.color.a, 0.0f) << "the picture is unseen before it first fades in";
  // The leader who was played (10, a woman) stands in the picture, and on the banner of the
  // dictatorship ending; both fade with it.
  auto& figure = *image.find_child("leader")->get_component<engine::Sprite>();
  auto& banner = *image.find_child("banner")->get_component<engine::Sprite>();
  EXPECT_EQ(figure.picture, "leaders/leader_10");
  // Only the dictatorship ending, level 2, puts the leader's portrait on the banner. In the other
  // two the banner has no picture.
  EXPECT_EQ(banner.picture, c.level == 2 ? "portraits/portrait_10" : "");
  EXPECT_FLOAT_EQ(figure.color.a, 0.0f);

  // The five texts of this ending, in order, as the content table holds them.
  const auto table = engine::TextTable::load("ending_texts");
  // Each matching row is placed by its step, so the order of rows in the table does not matter.
  // The steps must lie between 0 and 4 to fit the five places.
  std::vector<std::string> expected(5);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table.row(i).value("level", 0) == c.level) {
      expected[static_cast<std::size_t>(table.row(i).value("step", 0))] = table.text(i).in(c.language);
    }
  }
  std::vector<std::string> completed;
  int fade_ins = 0;
  float last_alpha = 0.0f;
  bool music_started_with_picture = false;
  // The limit of 7200 frames ends the loop if the scene never leaves. The scene name is tested
  // before each pass because the references taken above belong to the ending scene and are read
  // only while it is active.
  for (long t = 0; t < 60 * 120 && engine().scenes().active_name() == "S_ending"; ++t) {
    // A text counts as completed when the label equals it in full, so half-typed text matches
    // nothing. The comparison with the last entry keeps a text that stays on screen from being
    // recorded again in each frame.
    if (completed.empty() || label.text != completed.back()) {
      for (const auto& e : expected) {
        if (label.text == e) completed.push_back(e);
      }
    }
    // A fade-in is counted when alpha leaves exactly 0, so a picture must have vanished completely
    // before the next one is counted. The picture's name is checked at each of these moments.
    if (sprite.color.a > 0.0f && last_alpha == 0.0f) {
      ++fade_ins;
      EXPECT_EQ(sprite.picture, c.picture);
      EXPECT_FLOAT_EQ(figure.color.a, sprite.color.a) << "the leader fades in with the picture";
      // The music must already be playing, with the right clip, in the frame where the first
      // picture begins to show.
      if (fade_ins == 1) music_started_with_picture = music.is_playing() && music.clip() == c.music;
    }
    if (completed.empty()) {
      EXPECT_FALSE(music.is_playing()) << "music while text 0 is still being typed";
    }
    last_alpha = sprite.color.a;
    step();
  }
  EXPECT_EQ(engine().scenes().active_name(), "1_main");
  // Comparing the whole list checks that all five texts appeared in full, once each and in order.
  // Four fade-ins for five texts fit a first text typed without a picture.
  EXPECT_EQ(completed, expected);
  EXPECT_EQ(fade_ins, 4);
  EXPECT_TRUE(music_started_with_picture);
}

// The three cases cover a clear lead for popularity, a tie of popularity and power that goes to
// dictatorship, and a tie of all three that goes to diplomacy, so each ending is played through
// once.
INSTANTIATE_TEST_SUITE_P(Ending, EndingScene,
                         ::testing::Values(EndingCase{"popularity_korean", 70, 50, 50, 0, 1,
                                                      "ending/popularity", "music/ending_theme"},
                                           EndingCase{"tie_popularity_power_is_dictatorship_english", 60, 60,
                                                      20, 1, 2, "ending/dictatorship",
                                                      "music/ending_dictatorship_theme"},
                                           EndingCase{"three_equal_is_diplomacy_korean", 45, 45, 45, 0, 3,
                                                      "ending/diplomacy", "music/ending_diplomacy_theme"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
