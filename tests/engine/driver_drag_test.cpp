// The driver's drag: a press, one equal step of the line a tick, the release at the end; its errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using engine::Object;
using engine::Vec2;

// Notes where the finger was at the press, in every update while held, and at the release.
class Finger final : public engine::Component {
 public:
  ENGINE_COMPONENT("Finger")
  void on_touch_down() override { down = engine().input().pointer(); }
  void on_touch_up() override {
    up = engine().input().pointer();
    ++ups;
  }
  void update() override {
    if (engine().input().pointer_held()) seen.push_back(engine().input().pointer());
  }
  Vec2 down{-99, -99}, up{-99, -99};
  std::vector<Vec2> seen;
  int ups = 0;
};

class Drag : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    load_scene("s", [&](engine::Engine&, Object& root) {
      Object& pad = root.add_child("pad");
      pad.add_component<engine::TouchArea>(Vec2{2, 2});
      finger = &pad.add_component<Finger>();
    });
  }
  Finger* finger = nullptr;
};

TEST_F(Drag, PressesSlidesInEqualStepsAndReleasesAtTheEndOverWhateverIsThere) {
  const std::int64_t before = engine().clock().tick();
  // The release lands far outside the pad: it still goes to the pad, as a finger's would.
  EXPECT_EQ(drive("drag 0 0 4 -2 4"), "ok");
  EXPECT_EQ(engine().clock().tick() - before, 6);  // press, four moves, release
  EXPECT_FLOAT_EQ(finger->down.x, 0.0f);
  EXPECT_FLOAT_EQ(finger->down.y, 0.0f);
  ASSERT_EQ(finger->seen.size(), 5u);  // the press tick and the four moves
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(finger->seen[i].x, 1.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(finger->seen[i].y, -0.5f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(finger->ups, 1);
  EXPECT_FLOAT_EQ(finger->up.x, 4.0f);
  EXPECT_FLOAT_EQ(finger->up.y, -2.0f);
  EXPECT_FALSE(engine().input().pointer_held());
}

TEST_F(Drag, ADefaultSwipeTakesATenthOfASecondAndAMissIsSaid) {
  const std::int64_t before = engine().clock().tick();
  EXPECT_EQ(drive("drag 3 3 0 0"), "nothing to press at 3 3");
  EXPECT_EQ(engine().clock().tick() - before, 8);  // press, six moves, release
  EXPECT_EQ(finger->ups, 0);
}

TEST_F(Drag, BadArgumentsAreRefusedWithoutRunningATick) {
  const std::string usage = "error: usage: drag X1 Y1 X2 Y2 [TICKS] (scene units, 1 <= TICKS <= 3600)";
  const std::int64_t before = engine().clock().tick();
  for (const char* bad :
       {"drag", "drag 0 0 1", "drag 0 0 1 1 2 3", "drag a 0 1 1", "drag 0 0 1 nan", "drag 0 0 1 1 0",
        "drag 0 0 1 1 -1", "drag 0 0 1 1 3601", "drag 0 0 1 1 1.5", "drag 0 0 1 1 99999999999999999999"}) {
    EXPECT_EQ(drive(bad), usage) << bad;
  }
  EXPECT_EQ(engine().clock().tick(), before);
  EXPECT_EQ(drive("drag 0 0 1 1 3600"), "ok");
  EXPECT_EQ(engine().clock().tick() - before, 3602);
}

}  // namespace
