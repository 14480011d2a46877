// The minigame scene "4_8_Protest" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_protest_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_8_Protest"); }

}  // namespace mandate
