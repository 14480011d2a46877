// The minigame loading picture and target follow the chosen minigame.
#include "core/loading/mini_loading_image.hpp"

#include "core/global.hpp"
#include "core/scene_names.hpp"

namespace mandate {

int mini_loading_image::choose_picture() {
  num = GlobalMember::Global::minigamenum;
  // An index outside the table names no scene; the load then never becomes ready and says so.
  mininame = num >= 0 && num < static_cast<int>(scene::minigames.size())
                 ? std::string(scene::minigames[static_cast<std::size_t>(num)])
                 : std::string();
  return num;
}

std::string mini_loading_image::target_scene() const { return mininame; }

}  // namespace mandate
