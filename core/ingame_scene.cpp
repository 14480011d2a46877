// The in-game scene "3_ingame" (placeholder until the popups and director land).
#include "core/scenes.hpp"

namespace mandate {
void build_ingame_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "3_ingame"); }
}  // namespace mandate
