// The screen set-up of the start-up scene.
#include "core/startup/screen.hpp"

#include "engine/engine.hpp"

namespace mandate {

void screen::awake() {
  engine::Device& device = engine().device();
  device.set_screen(kWidthPx, kHeightPx, fullscreen);
  device.set_target_fps(kFramesPerSecond);
}

}  // namespace mandate
