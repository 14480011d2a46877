// The hearings "S_hearings" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_hearings_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_hearings"); }
}  // namespace mandate
