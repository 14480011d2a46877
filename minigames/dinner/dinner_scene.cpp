// The minigame scene "4_11_Dinner" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_dinner_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_11_Dinner"); }

}  // namespace mandate
