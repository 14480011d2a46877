// The prologue "S_prologue" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_prologue_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_prologue"); }
}  // namespace mandate
