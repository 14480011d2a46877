// The ending "S_ending" (placeholder until it is built).
#include "core/scenes.hpp"

namespace mandate {
void build_ending_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "S_ending"); }
}  // namespace mandate
