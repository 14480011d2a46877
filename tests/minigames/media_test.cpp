// The media manipulation minigame: boards dealt with every kind, fitting photographs found or a wrong
// one touched, the next puzzle half a second later, fever whitening the quest line, the noise of a
// leader with a finished term, and the end of the play.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/media/media.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::picture_select;

class Media : public testing_support::HeadlessEngine {
 protected:
  static constexpr int kLeader = 4;
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 4;
    Global::presidentnum = kLeader;
    Global::balloonstate = -1;
    Global::language = 1;
  }
  // Queues a puzzle: the quest, then the picture numbers drawn.
  void queue_puzzle(int quest, std::initializer_list<int> draws) {
    engine().random().queue_int(quest);
    for (int d : draws) engine().random().queue_int(d);
  }
  void play() {
    engine().scenes().load("4_4_Media_manipulation");
    step(1);
    for (int n = 0; n < 1000 && engine().time_scale() != 1.0f; ++n) step(1);
  }
  picture_select& photo(int i) { return *obj("picture/#" + std::to_string(i)).get_component<picture_select>(); }
  void touch(int i) { ASSERT_EQ(tap("picture_" + std::to_string(i)), "ok"); }
  const engine::Label& quest_line() { return *obj("media_quest").get_component<engine::Label>(); }
  std::string big_mark() { return obj("5_Media_manipulation/OxAni").get_component<engine::Sprite>()->picture; }
  // Once the board is counted, touches every fitting photograph, then lets the next puzzle come.
  void solve() {
    step(10);
    for (int i = 0; i < mandate::kBoardSize; ++i)
      if (photo(i).fits()) touch(i);
    step(30);
  }
  int active_patches() {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += obj("noise_manager/#" + std::to_string(i)).active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(Media, TheIntroBalloonAsksForTheFirstQuest) {
  for (int language : {0, 1}) {
    Global::language = language;
    queue_puzzle(3, {});
    engine().scenes().load("4_4_Media_manipulation");
    step(30);
    ASSERT_EQ(engine().time_scale(), 0.0f);
    const std::string asked = mandate::quest_texts(language)[3];
    EXPECT_EQ(quest_line().text, asked) << language;
    // The narrower balloon takes a Korean quest on two lines.
    const std::string in_balloon = language == 0 ? "여자가 포함된\n사진을 모두 고르세요" : asked;
    EXPECT_EQ(obj("miniballoon/5_Media_manipulation/quest").get_component<engine::Label>()->text, in_balloon)
        << language;
  }
}

TEST(MediaRules, KindsByNumberAndTheKindsEachQuestAsksFor) {
  EXPECT_EQ(mandate::photo_kind(0), 1);
  EXPECT_EQ(mandate::photo_kind(11), 1);
  EXPECT_EQ(mandate::photo_kind(12), 2);
  EXPECT_EQ(mandate::photo_kind(23), 2);
  EXPECT_EQ(mandate::photo_kind(24), 3);
  EXPECT_EQ(mandate::photo_kind(35), 3);
  const bool fits[5][3] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}};
  for (int q = 0; q < 5; ++q)
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(mandate::quest_fits(q, k), fits[q][k - 1]) << q << " " << k;
  EXPECT_EQ(mandate::quest_texts(0)[3], "여자가 포함된 사진을 모두 고르세요");
  EXPECT_EQ(mandate::quest_texts(1)[4], "Pick all the couples photos.");
}

TEST_F(Media, ABoardMissingAKindIsDealtAgainAndTheFittingOnesAreCountedOneAFrame) {
  // Nine men first (dealt again); then a repeat that is skipped.
  queue_puzzle(4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 12, 24, 1, 13, 25, 2, 14, 26});
  engine().scenes().load("4_4_Media_manipulation");
  step(2);  // the switch, then the first tick of the scene deals
  const int expected[] = {0, 12, 24, 1, 13, 25, 2, 14, 26};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(photo(i).picturenum, expected[i]) << i;
    EXPECT_EQ(obj("picture/#" + std::to_string(i)).get_component<engine::Sprite>()->picture,
              "media/photo_" + std::to_string(expected[i]));
  }
  EXPECT_EQ(quest_line().text, "Pick all the couples photos.");
  EXPECT_EQ(quest_line().color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // The couples are children 2, 5 and 8: counted on the third, sixth and ninth frame.
  step(2);
  EXPECT_EQ(Global::checknum, 0);
  step(1);
  EXPECT_EQ(Global::checknum, 1);
  step(6);
  EXPECT_EQ(Global::checknum, 3);
  step(5);
  EXPECT_EQ(Global::checknum, 3);
}

TEST_F(Media, FindingEveryFittingPhotoSolvesThePuzzleAndAWrongOneFailsItAndCostsThreeSeconds) {
  queue_puzzle(0, {0, 12, 24, 1, 13, 25, 2, 14, 26});  // men only: children 0, 3, 6
  play();
  touch(0);
  EXPECT_EQ(Global::perfect, 1);
  EXPECT_EQ(Global::checknum, 2);
  EXPECT_EQ(obj("picture_0/media_OX").local_position().z, -0.1f);
  EXPECT_EQ(obj("picture_0/media_OX").get_component<engine::Sprite>()->picture, "media/small_o");
  EXPECT_NE(tap("picture_0"), "ok");  // its touch area is gone for this puzzle
  touch(3);
  queue_puzzle(1, {0, 12, 24, 1, 13, 25, 2, 14, 26});  // women only next: children 1, 4, 7
  touch(6);
  EXPECT_EQ(Global::checknum, 0);
  EXPECT_EQ(big_mark(), "welfare/mark_o");
  step(28);
  EXPECT_EQ(quest_line().text, "Pick a picture with only a man");
  step(1);
  EXPECT_EQ(quest_line().text, "Pick a picture with only a woman");
  EXPECT_EQ(obj("picture_0/media_OX").local_position().z, 0.1f);
  step(9);
  EXPECT_EQ(Global::checknum, 3);

  queue_puzzle(2, {0, 12, 24, 1, 13, 25, 2, 14, 26});  // men and couples next: 0, 2, 3, 5, 6, 8
  const float before = obj("MiniGameTimebar").get_component<mandate::MiniGameTimebar>()->timevalue;
  touch(0);  // a man
  EXPECT_EQ(Global::miss, 1);
  EXPECT_EQ(Global::perfect_max, 0);
  EXPECT_FLOAT_EQ(obj("MiniGameTimebar").get_component<mandate::MiniGameTimebar>()->timevalue, before - 180.0f - 2.0f);
  EXPECT_EQ(big_mark(), "welfare/mark_x");
  EXPECT_EQ(obj("picture_0/media_OX").get_component<engine::Sprite>()->picture, "media/small_x");
  step(29);
  EXPECT_EQ(quest_line().text, "Pick all photos with men");
  step(9);

  // Once all are found the others still take touches until the new deal; a wrong one is a failure.
  for (int i : {0, 2, 3, 5, 6, 8}) touch(i);
  EXPECT_EQ(Global::checknum, 0);
  touch(1);
  EXPECT_EQ(Global::miss, 2);
}

TEST_F(Media, TheTenthSuccessInARowWhitensTheQuestLineUntilAPuzzleStartsAfterAFailure) {
  play();
  while (Global::perfect_max < 10) solve();
  EXPECT_TRUE(Global::feverbool);
  EXPECT_EQ(quest_line().color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  step(10);
  int wrong = 0;
  while (photo(wrong).fits()) ++wrong;
  touch(wrong);
  EXPECT_FALSE(Global::feverbool);
  EXPECT_EQ(quest_line().color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));  // until the next puzzle
  step(30);
  EXPECT_EQ(quest_line().color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(Media, NoiseCoversPhotosOnlyForALeaderWithAFinishedTermFromTenSecondsOfPlayOn) {
  play();
  step(11 * 60);
  solve();
  EXPECT_EQ(active_patches(), 0);

  TearDown();
  SetUp();
  engine().store().set_int(mandate::keys::clear(kLeader), 1);
  play();
  step(9 * 60);
  solve();
  EXPECT_EQ(active_patches(), 0);
  step(60);
  // The next puzzle: quest, board, then the patch on cell 7 with whiteness 200/255.
  queue_puzzle(3, {0, 12, 24, 1, 13, 25, 2, 14, 26, 7, 200});
  solve();
  ASSERT_EQ(active_patches(), 1);
  engine::Object& patch = obj("noise_manager/#0");
  EXPECT_EQ(patch.local_position(), (engine::Vec3{0.0f, -2.075f, -0.15f}));
  EXPECT_FLOAT_EQ(patch.get_component<engine::Sprite>()->color.a, 200.0f / 255.0f);
  EXPECT_GE(obj("noise_manager").get_component<mandate::noise_manager>()->time, 10);
}

TEST_F(Media, TimeOverLocksTheNinePhotosAndTheBannerOpensTheResult) {
  play();
  step(40 * 60 + 2);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(photo(i).buttonbool) << i;
  const int touches = Global::perfect + Global::miss;
  touch(0);
  EXPECT_EQ(Global::perfect + Global::miss, touches);
  for (int n = 0; n < 400 && engine().scenes().active_name() != "S_ingame_loading"; ++n) step(1);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, 2);
}

}  // namespace
