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

// Until their own folders bring them, these scenes are placeholders.
void build_prologue_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_prologue"); }
void build_main_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "1_main"); }
void build_select_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "2_select"); }
void build_hearings_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_hearings"); }
void build_appoint_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_appoint"); }
void build_ending_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_ending"); }
void build_minigame_scene(engine::Engine& e, engine::Object& root, int index) {
  static const char* names[12] = {"4_0_TaxUp", "4_1_TaxDown", "4_2_Welfare", "4_3_Public_work",
                                  "4_4_Media_manipulation", "4_5_News_conference", "4_6_Tv",
                                  "4_7_Foreign_visit", "4_8_Protest", "4_9_Purge", "4_10_Lobby", "4_11_Dinner"};
  build_under_construction(e, root, names[index < 0 || index > 11 ? 0 : index]);
}

}  // namespace mandate
