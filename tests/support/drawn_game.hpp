// A game drawn by a real off-screen renderer, with a running term of one leader, for tests that look
// at what a scene draws (dirty rectangles, pictures a loading screen prepares).
#pragma once

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"

namespace testing_support {

struct DrawnGame {
  std::unique_ptr<engine::Engine> engine;
  engine::SdlRenderer* renderer = nullptr;
  std::string error;  // why there is no renderer (no Korean font)

  // Keeps a minigame's time bar from running out, so play goes on.
  void top_up_time_bar();
};

// The game installed with leader `leader` in month 14 of a term, `scene` loaded (one tick run).
// Background loads are waited for at the end of each frame, as in driver runs.
DrawnGame start_drawn_game(const std::string& scene, int minigame, int leader);

}  // namespace testing_support
