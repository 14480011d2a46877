// The in-game loading picture is drawn at random; the screen leads to the in-game scene.
#include "core/loading/ingame_loading_image.hpp"

#include "core/scene_names.hpp"
#include "engine/engine.hpp"

namespace mandate {

int ingame_loading_image::choose_picture() {
  num = engine().random().range(0, kDrawnSlots);
  return num;
}

std::string ingame_loading_image::target_scene() const { return std::string(scene::ingame); }

}  // namespace mandate
