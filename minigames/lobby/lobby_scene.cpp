// The minigame scene "4_10_Lobby" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_lobby_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_10_Lobby"); }

}  // namespace mandate
