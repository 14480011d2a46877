// The minigame scene "4_7_Foreign_visit" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_foreign_visit_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_7_Foreign_visit"); }

}  // namespace mandate
