// What the monkey gates rely on in the driver: every path `touchables` answers can be tapped, and game
// time alone decides what happens, so a run can be replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/soak/driver_session.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using SoakDriverPaths = testing_support::HeadlessEngine;

// The soak found `tap` refusing the "DontDestroyOnLoad/..." paths `touchables` gives for the game
// service screens; fixed in the driver, kept here as the monkey's guarantee.
TEST_F(SoakDriverPaths, ASurvivorIsTappedByThePathTouchablesGives) {
  load_scene("s", [](engine::Engine&, engine::Object& root) {
    auto& kept = root.add_child("kept");
    kept.add_component<engine::TouchArea>(engine::Vec2{2, 2});
    kept.survive_scene_loads();
  });
  const auto paths = quality::split_list(drive("touchables"));
  ASSERT_EQ(paths, std::vector<std::string>{"DontDestroyOnLoad/kept"});
  EXPECT_EQ(tap(paths[0]), "ok");
}

TEST_F(SoakDriverPaths, EveryPathTouchablesGivesInASceneIsTappable) {
  load_scene("s", [](engine::Engine&, engine::Object& root) {
    auto& canvas = root.add_child("Canvas");
    auto& panel = canvas.add_child("panel");
    panel.add_component<engine::TouchArea>(engine::Vec2{4, 4});
    auto& ok = panel.add_child("ok");
    ok.set_local_position({0, 0, -1});
    ok.add_component<engine::TouchArea>(engine::Vec2{1, 1});
    canvas.add_child("ok").add_component<engine::TouchArea>(engine::Vec2{1, 1});
  });
  const auto paths = quality::split_list(drive("touchables"));
  ASSERT_EQ(paths.size(), 3u);
  for (const auto& p : paths) EXPECT_EQ(drive("tap " + p).rfind("error", 0), std::string::npos) << p;
}

// A run with the same seed and commands is repeatable: a loading screen lasts the same game time
// however fast the machine prepares the next scene.
TEST(SoakDriverTime, ALoadingScreenHandsOverAfterTheSameGameTimeInEveryRun) {
  testing_support::TempDir dir;
  quality::DriverSession game(quality::driver_args(dir.path(), 1), dir.path() / "stderr.txt");
  ASSERT_EQ(game.ask("step 1"), "ok");
  ASSERT_EQ(game.ask("load " + std::string(mandate::scene::ingame_loading)), "ok");
  ASSERT_EQ(game.ask("wait 4.5"), "ok");
  EXPECT_EQ(game.ask("scene"), std::string(mandate::scene::ingame)) << "the loading screen outlasted 4.5 game seconds";
  game.ask("quit");
  EXPECT_EQ(game.finish(), 0) << game.stderr_text();
}

}  // namespace
