// The start-up scene: a warm backdrop, the studio logo with its name, the screen set-up and the language.
#include "core/startup/startup_scene.hpp"

#include "core/scenes.hpp"
#include "core/startup/logo.hpp"
#include "core/startup/screen.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

// Builds the start-up scene as four children of the root: backdrop, screen set-up, logo and studio
// name. The builder only places and configures them; the `screen` and `logo` components act when
// they awake, and `logo` later loads the next scene.
void build_startup_scene(engine::Engine& e, engine::Object& root) {
  build_startup_scene(e, root, StartupOptions{});
}

void build_startup_scene(engine::Engine&, engine::Object& root, const StartupOptions& options) {
  auto& bg = root.add_child("background");
  bg.set_local_position({0, 0, 5});
  // 7.2 by 12.8 has the shape of the 720 by 1280 screen, at 100 pixels to a unit.
  bg.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {1.0f, 0.945f, 0.839f, 1};  // cream

  root.add_child("screen").add_component<screen>().fullscreen = options.fullscreen;

  auto& badge = root.add_child("logo");
  badge.set_local_position({0, 0.6f, 0});
  badge.add_component<engine::Sprite>("logo/studio_logo", engine::Vec2{4.0f, 4.0f});
  // `logo` reads the override in its `awake`, so it has to be set before that runs.
  badge.add_component<logo>().language_override = options.language_override;

  auto& name = root.add_child("studio_name");
  name.set_local_position({0, -2.0f, 0});
  auto& label = name.add_component<engine::Label>("Tallyhall Games", 52.0f);
  label.bold = true;
  label.color = {0.204f, 0.259f, 0.420f, 1};  // navy
}

}  // namespace mandate
