// Installs the game into an engine: its scenes, templates and start-up.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace mandate {

// The name under which the start-up scene (logo, screen set-up, language) is registered.
inline constexpr const char* kStartupScene = "0_startup";

struct GameOptions {
  std::string language_override;  // "ko" or "en" from --lang; empty uses the device's language
  bool fullscreen = false;         // --fullscreen: the start-up screen set-up keeps full screen
};

// Registers every scene and template of the game.
void install_game(engine::Engine& engine, const GameOptions& options = {});
// The start-up check of the shipped texts: every text table and the hearings answers, one message per
// problem (empty when all is well).
std::vector<std::string> check_game_texts();
// Loads the start-up scene (it takes effect at the end of the next tick).
void start_game(engine::Engine& engine);

}  // namespace mandate
