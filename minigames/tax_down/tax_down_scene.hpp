// The tax cut minigame scene "4_1_TaxDown".
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

void build_tax_down_scene(engine::Engine& e, engine::Object& scene_root);

}  // namespace mandate
