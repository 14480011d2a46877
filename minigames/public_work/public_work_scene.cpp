// The minigame scene "4_3_Public_work" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_public_work_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_3_Public_work"); }

}  // namespace mandate
