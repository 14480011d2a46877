// The welfare minigame scene "4_2_Welfare".
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

void build_welfare_scene(engine::Engine& e, engine::Object& scene_root);

}  // namespace mandate
