// The start-up scene: logo, screen set-up and language (placeholder until the core scene flow lands).
#include "core/scenes.hpp"

namespace mandate {
void build_startup_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "Mandate"); }
}  // namespace mandate
