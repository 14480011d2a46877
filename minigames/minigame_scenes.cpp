// The twelve minigame scenes by `minigamenum` (those not built yet are placeholders).
#include <string>

#include "core/scene_names.hpp"
#include "core/scenes.hpp"
#include "minigames/tax_down/tax_down_scene.hpp"
#include "minigames/tax_up/tax_up_scene.hpp"
#include "minigames/welfare/welfare_scene.hpp"

namespace mandate {

void build_minigame_scene(engine::Engine& e, engine::Object& root, int index) {
  if (index == 0) {
    build_tax_up_scene(e, root);
    return;
  }
  if (index == 1) {
    build_tax_down_scene(e, root);
    return;
  }
  if (index == 2) {
    build_welfare_scene(e, root);
    return;
  }
  const auto i = static_cast<std::size_t>(index < 0 || index > 11 ? 0 : index);
  build_under_construction(e, root, std::string(scene::minigames[i]).c_str());
}

}  // namespace mandate
