// The game's look for the service screens (leaderboard, achievements, advertisement stand-ins): the
// cream popup panel, the title ribbon, the yellow buttons and the round close button.
#pragma once

#include "engine/services/service_screen.hpp"

namespace engine {
class Engine;
}

namespace mandate {

engine::service_ui::ServiceStyle service_style();

// Hands the look to the engine's service screens.
void install_service_style(engine::Engine& engine);

}  // namespace mandate
