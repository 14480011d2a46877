// The tax increase minigame scene "4_0_TaxUp".
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

void build_tax_up_scene(engine::Engine& e, engine::Object& scene_root);

}  // namespace mandate
