// The leader selection "2_select" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_select_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "2_select"); }
}  // namespace mandate
