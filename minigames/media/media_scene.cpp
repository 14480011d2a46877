// The minigame scene "4_4_Media_manipulation" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_media_manipulation_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_4_Media_manipulation"); }

}  // namespace mandate
