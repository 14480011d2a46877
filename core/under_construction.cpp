// Scenes whose content is still being built show it plainly instead of an empty screen.
#include "core/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

void build_under_construction(engine::Engine&, engine::Object& root, const char* title) {
  auto& bg = root.add_child("background");
  bg.set_local_position({0, 0, 5});
  bg.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {0.96f, 0.93f, 0.85f, 1};
  auto& name = root.add_child("scene_title");
  name.set_local_position({0, 1, 0});
  name.add_component<engine::Label>(title, 56.0f);
  auto& note = root.add_child("under_construction");
  note.set_local_position({0, -0.5f, 0});
  auto& label = note.add_component<engine::Label>("공사 중 / Under construction", 40.0f);
  label.color = {0.55f, 0.2f, 0.15f, 1};
}

}  // namespace mandate
