// The minigame scene "4_9_Purge" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_purge_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_9_Purge"); }

}  // namespace mandate
