// The cabinet appointment "S_appoint" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_appoint_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_appoint"); }
}  // namespace mandate
