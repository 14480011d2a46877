// The intro balloon and the closing banner are drawn in front of every piece of every minigame, and
// behind the pause button and its overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "tests/minigames/minigame_fixture.hpp"

namespace {

using GlobalMember::Global;
using minigame_testing::TaxUpScene;

class MinigameFrameDepth : public TaxUpScene {
 protected:
  // Every picture and label of the minigame (below its root, shown or still hidden, since a hidden
  // effect may show at any moment) that is not farther than `over`, one line each with its depth.
  // The draw list counts depths closer than 1e-4 as one, so such a tie counts as in front too.
  static std::string in_front_of(engine::Object& root, const engine::Object& over) {
    const float limit = over.world_position().z + 1e-4f;
    std::string found;
    visit(root, [&](const engine::Object& o) {
      bool draws = false;
      for (const auto& c : o.components()) {
        draws = draws || dynamic_cast<const engine::Sprite*>(c.get()) != nullptr ||
                dynamic_cast<const engine::Label*>(c.get()) != nullptr;
      }
      const float z = o.world_position().z;
      if (draws && z < limit) found += "\n  " + o.name() + " at z " + std::to_string(z);
    });
    return found;
  }
  template <class F>
  static void visit(engine::Object& o, const F& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.child_count(); ++i) visit(*o.child(i), fn);
  }
};

const char* const kScenes[12] = {
    "4_0_TaxUp",           "4_1_TaxDown", "4_2_Welfare",       "4_3_Public_work", "4_4_Media_manipulation",
    "4_5_News_conference", "4_6_Tv",      "4_7_Foreign_visit", "4_8_Protest",     "4_9_Purge",
    "4_10_Lobby",          "4_11_Dinner"};

TEST_F(MinigameFrameDepth, NothingOfAMinigameIsDrawnInFrontOfTheIntroBalloonOrTheClosingBanner) {
  for (int n = 0; n < 12; ++n) {
    Global::minigamenum = n;
    Global::balloonstate = -1;
    engine().scenes().load(kScenes[n]);
    step(1);
    ASSERT_EQ(engine().scenes().active_name(), kScenes[n]);
    engine::Object& root = *obj("Decision").parent();
    engine::Object& balloon = obj("miniballoon");
    // While the balloon rises and while the ready/go light turns.
    for (int ticks : {10, 100}) {
      step(ticks);
      ASSERT_TRUE(balloon.active_self()) << kScenes[n];
      EXPECT_EQ(in_front_of(root, balloon), "") << kScenes[n] << " intro +" << ticks;
    }
    // The play left to itself until the banner has come down and opened the result.
    until_play();
    engine::Object& banner = obj("gameover");
    for (int ticks = 0; Global::balloonstate != 2 && ticks < 3000; ++ticks) step(1);
    ASSERT_EQ(Global::balloonstate, 2) << kScenes[n];
    ASSERT_EQ(engine().scenes().active_name(), kScenes[n]);
    EXPECT_EQ(in_front_of(root, banner), "") << kScenes[n] << " closing";
  }
}

TEST_F(MinigameFrameDepth, ThePauseButtonAndOverlayAreDrawnInFrontOfTheBalloonAndTheBanner) {
  load();
  step(10);
  ASSERT_EQ(tap("mini_pausebutton"), "ok");
  obj("gameover").set_local_position({0.0f, 1.0f, obj("gameover").local_position().z});
  std::vector<engine::DrawItem> list;
  engine::collect_draw_list(engine(), list);
  auto last_of = [&](const engine::Object& top) {
    int at = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      for (const engine::Object* o = list[static_cast<std::size_t>(i)].object; o != nullptr; o = o->parent())
        if (o == &top) at = i;
    }
    return at;
  };
  auto first_of = [&](const engine::Object& top) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      for (const engine::Object* o = list[static_cast<std::size_t>(i)].object; o != nullptr; o = o->parent())
        if (o == &top) return i;
    }
    return -1;
  };
  const int behind = std::max(last_of(obj("miniballoon")), last_of(obj("gameover")));
  ASSERT_GE(behind, 0);
  EXPECT_GT(first_of(obj("mini_pausebutton")), behind);
  EXPECT_GT(first_of(obj("pause")), first_of(obj("mini_pausebutton")));
}

}  // namespace
