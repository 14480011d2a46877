// The main menu "1_main" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_main_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "1_main"); }
}  // namespace mandate
