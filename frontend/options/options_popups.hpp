// Filling the office's option popup 1, game list 15 and credits 16 (called while "3_ingame" is built).
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// `popups` is the "popup" parent holding the office's popup objects by name.
void fill_options_popups(engine::Engine& e, engine::Object& popups);

}  // namespace mandate
