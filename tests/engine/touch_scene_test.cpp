// Touch hit order, size-0 areas, scene switches at the end of the frame, held-back activation,
// survivors of scene loads and templates.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using engine::Object;
using engine::Vec2;

// Runs the engine without a display, one frame at a time, and checks what touches, scene loads and
// destruction do to the objects. A test registers builder functions for its scenes, lets step()
// advance the frames, and sends input either to the engine directly or as text commands with a
// text reply. The results are read from counts kept by small components, from lookups by name and
// from those replies. Since loads take effect at the end of a frame, a test must step before it
// looks for the new scene.
class Counter final : public engine::Component {
 public:
  ENGINE_COMPONENT("Counter")
  void on_touch_down() override { ++downs; }
  void on_touch_up() override { ++ups; }
  void on_destroy() override { ++*destroyed; }
  int downs = 0, ups = 0;
  int scratch = 0;
  // A count kept in the component would vanish with it, so a test can point this at its own int,
  // which must outlive the object. By default it points at scratch, so on_destroy can always write
  // through it.
  int* destroyed = &scratch;
};

// Buttons with the same parent all sit at x = y = 0 and overlap, so z decides which is hit. The
// smaller z is in front: -1 covers 0.
Object& button(Object& parent, const std::string& name, float z, Vec2 size = {2, 2}) {
  auto& o = parent.add_child(name);
  o.set_local_position({0, 0, z});
  o.add_component<engine::TouchArea>(size);
  o.add_component<Counter>();
  return o;
}

using Touch = testing_support::HeadlessEngine;

TEST_F(Touch, FrontMostAreaTakesThePressAndBlocksThoseBehind) {
  Object *front = nullptr, *back = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    back = &button(root, "back", 0.0f);
    front = &button(root, "front", -1.0f);
  });
  // The tap aims at "back" but the press still goes through the normal hit test, so the front
  // button counts it and the reply names what was in the way.
  EXPECT_EQ(tap("back"), "covered by front");
  EXPECT_EQ(front->get_component<Counter>()->downs, 1);
  EXPECT_EQ(back->get_component<Counter>()->downs, 0);
  front->get_component<engine::TouchArea>()->size = {0, 0};  // resized to nothing: untouchable
  EXPECT_EQ(tap("back"), "ok");
  EXPECT_EQ(back->get_component<Counter>()->downs, 1);
  EXPECT_EQ(tap("front"), "error: no active touchable object named 'front'");
}

TEST_F(Touch, EqualDepthGoesToTheLaterObjectAndReleaseGoesWhereThePressBegan) {
  Object *first = nullptr, *second = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    first = &button(root, "first", 0.0f);
    second = &button(root, "second", 0.0f);
  });
  // Press and release get a frame each. The release point (3, 5) is outside both 2 by 2 boxes, so
  // the up call can only follow from where the press began.
  engine().input().pointer_down({0, 0});
  step();
  engine().input().pointer_up({3, 5});  // released far away
  step();
  EXPECT_EQ(second->get_component<Counter>()->downs, 1);
  EXPECT_EQ(second->get_component<Counter>()->ups, 1);
  EXPECT_EQ(first->get_component<Counter>()->downs, 0);
}

TEST_F(Touch, TouchesWorkWhilePausedAndFollowTheTransform) {
  Object* b = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    auto& holder = root.add_child("holder");
    holder.set_local_position({2, 3, 0});
    holder.set_local_scale({2, 1, 1});
    b = &button(holder, "b", 0.0f, {1, 1});
  });
  // A time scale of 0 pauses the game, yet both taps below must still be handled.
  engine().set_time_scale(0);
  // The 1 by 1 box is centred at (2, 3) and doubled in x, so it covers x from 1 to 3 and y from
  // 2.5 to 3.5. Unscaled it would end at x = 2.5 and miss this tap.
  EXPECT_EQ(drive("tap-at 2.9 3.4"), "ok");  // inside: the box is 2 units wide after scaling
  // "ok" says that the command ran, not that something was hit; the count of 1 below shows that
  // this tap found nothing.
  EXPECT_EQ(drive("tap-at 3.2 3"), "ok");     // outside
  EXPECT_EQ(b->get_component<Counter>()->downs, 1);
}

using Scenes = testing_support::HeadlessEngine;

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndDestroysTheOldScene) {
  int destroyed = 0;
  engine().scenes().add("one", [&](engine::Engine&, Object& root) {
    root.add_child("a").add_component<Counter>().destroyed = &destroyed;
  });
  engine().scenes().add("two", [](engine::Engine&, Object& root) { root.add_child("b"); });
  engine().scenes().load("one");
  step();
  EXPECT_EQ(engine().scenes().active_name(), "one");
  // True means that the request was accepted. The old scene stays active and its objects can be
  // found until the step below ends the frame.
  EXPECT_TRUE(engine().scenes().load("two"));
  EXPECT_EQ(engine().scenes().active_name(), "one");
  EXPECT_NE(engine().find("a"), nullptr);
  step();
  EXPECT_EQ(engine().scenes().active_name(), "two");
  EXPECT_EQ(engine().find("a"), nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(engine().scenes().load("nowhere"));
}

TEST_F(Scenes, BackgroundLoadHoldsActivationUntilAllowedAndWaitsForASlowLoad) {
  // The flag is atomic because the hook waits for it on another thread. If preparation ran on the
  // test's thread, step(30) would never return.
  std::atomic<bool> release{false};
  renderer().prepare_hook = [&](const std::vector<std::string>&) {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  engine().scenes().add("loading", [](engine::Engine&, Object&) {});
  engine().scenes().add("target", [](engine::Engine&, Object& root) { root.add_child("t"); }, {"leaders/leader_0"});
  engine().scenes().load("loading");
  step();
  auto load = engine().scenes().load_async("target");
  load->allow_activation = true;
  step(30);
  EXPECT_EQ(engine().scenes().active_name(), "loading");  // still preparing
  EXPECT_LT(load->progress(), 0.9f);
  release = true;
  while (load->progress() < 0.9f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Preparation is over once progress reaches 0.9, but the switch itself still needs the end of a
  // frame.
  step();
  EXPECT_EQ(engine().scenes().active_name(), "target");
  EXPECT_TRUE(load->is_done());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);

  // Prepared at once, but held back until activation is allowed.
  renderer().prepare_hook = nullptr;
  auto again = engine().scenes().load_async("loading");
  while (again->progress() < 0.9f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  step(10);
  EXPECT_EQ(engine().scenes().active_name(), "target");
  // Progress stops at 0.9 while activation is held back, however many frames pass, and reaches 1
  // with the switch.
  EXPECT_FLOAT_EQ(again->progress(), 0.9f);
  again->allow_activation = true;
  step();
  EXPECT_EQ(engine().scenes().active_name(), "loading");
}

TEST_F(Scenes, SurvivorsKeepTheirStateAcrossLoads) {
  engine().scenes().add("one", [](engine::Engine&, Object& root) { root.add_child("keep"); });
  engine().scenes().add("two", [](engine::Engine&, Object&) {});
  engine().scenes().load("one");
  step();
  Object* keep = engine().find("keep");
  ASSERT_NE(keep, nullptr);
  keep->add_component<Counter>().downs = 5;
  keep->survive_scene_loads();
  engine().scenes().load("two");
  step();
  // The same pointer must come back: the object itself is kept, not a copy rebuilt with equal
  // values.
  ASSERT_EQ(engine().find("keep"), keep);
  EXPECT_EQ(keep->get_component<Counter>()->downs, 5);
}

TEST_F(Scenes, TemplatesInstantiateByPathAndUnknownPathsGiveNothing) {
  engine().templates().add("Minigame/people", [](engine::Engine&, Object& root) {
    root.add_child("body");
    root.add_component<Counter>();
  });
  load_scene("s", [](engine::Engine&, Object& root) { root.add_child("creator"); });
  Object* creator = engine().find("creator");
  Object* made = engine().templates().instantiate("Minigame/people", *creator);
  ASSERT_NE(made, nullptr);
  // The new object is named after the last part of the template's path.
  EXPECT_EQ(made->name(), "people");
  EXPECT_NE(made->find("body"), nullptr);
  EXPECT_EQ(engine().templates().instantiate("Minigame/nobody", *creator), nullptr);
  EXPECT_EQ(drive("count creator/people"), "1");
  EXPECT_EQ(drive("children creator/people"), "body");
  EXPECT_EQ(drive("components people"), "Counter");
}

}  // namespace

namespace {

// Counts its start calls, so a test can tell a component that never started from one started more
// than once.
class Starter final : public engine::Component {
 public:
  ENGINE_COMPONENT("Starter")
  void start() override { ++starts; }
  int starts = 0;
};

using Destruction = testing_support::HeadlessEngine;

TEST_F(Destruction, AnObjectDestroyedBeforeItsComponentsStartedLeavesNothingBehind) {
  load_scene("s", [](engine::Engine&, Object& root) { root.add_child("keep").add_component<Starter>(); });
  // Made and destroyed within one tick, and made switched off: neither ever starts.
  auto& doomed = engine().scene_root().add_child("doomed");
  doomed.add_component<Starter>();
  // Destroyed before any step, while the component's start is still pending.
  doomed.destroy();
  auto& off = engine().scene_root().add_child("off");
  off.add_component<Starter>();
  off.set_active(false);
  step();
  // This one has lived through a frame switched off, so its component still hasn't started when it
  // is destroyed.
  off.destroy();
  step(3);  // under AddressSanitizer a dangling pending start would be read here
  // Four frames have run, yet the component that stayed active was started exactly once.
  EXPECT_EQ(engine().find("keep")->get_component<Starter>()->starts, 1);
  EXPECT_EQ(engine().find("doomed"), nullptr);
}

}  // namespace
