// The four loading screens (placeholders until the core scene flow lands).
#include "core/scenes.hpp"

namespace mandate {
void build_ingame_loading_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_ingame_loading"); }
void build_minigame_loading_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_minigame_loading"); }
void build_hearings_loading_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_hearings_loading"); }
void build_appoint_loading_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_appoint_loading"); }
}  // namespace mandate
