// The month end behind the OK of the result popup: the result is applied, the yearly event is
// announced and the month advances.
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// Runs the month end for the result's OK `button` (an `ingame_balloon_x` whose `_state1` holds the
// popularity, power and diplomacy groups as its first three children, `_state2` the money group and
// `_month` the month label). Missing references are looked up in the scene.
void month_end(engine::Object& button);

// Puts the month end behind the result's OK on this engine (the month label does it when created).
void install_month_end(engine::Engine& engine);

}  // namespace mandate
