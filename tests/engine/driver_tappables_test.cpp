// The driver's `tappables`: only what a tap at its touch centre would reach now, front-most first.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using engine::Object;
using engine::Vec2;

Object& area(Object& parent, const std::string& name, engine::Vec3 at, Vec2 size = {1, 1}) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::TouchArea>(size);
  return o;
}

using Tappables = testing_support::HeadlessEngine;

TEST_F(Tappables, LeavesOutWhatIsOffScreenOrCoveredAtItsCentre) {
  load_scene("s", [&](engine::Engine&, Object& root) {
    area(root, "shown", {0.0f, 0.0f, 0.0f});
    area(root, "corner", {3.5f, -6.3f, 0.0f});  // still on the 7.2 x 12.8 screen
    area(root, "parked", {8.0f, 0.0f, 0.0f});   // a popup moved off screen to be hidden
    area(root, "below", {0.0f, 6.5f, 0.0f});    // just past the top edge
    area(root, "behind", {0.0f, 3.0f, 0.0f});   // under the cover's centre
    area(root, "cover", {0.0f, 3.0f, -1.0f}, {3, 1});
    area(root, "nothing", {-2.0f, 0.0f, 0.0f}, {0, 0});  // size 0: untouchable
  });
  EXPECT_EQ(drive("tappables"), "cover | corner | shown");
  // `touchables` still lists every active area, on screen or not.
  EXPECT_EQ(drive("touchables"), "cover | behind | below | parked | corner | shown");
}

}  // namespace
