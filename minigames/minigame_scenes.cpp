// The twelve minigame scenes by `minigamenum`.
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/tax_down/tax_down_scene.hpp"
#include "minigames/tax_up/tax_up_scene.hpp"
#include "minigames/welfare/welfare_scene.hpp"

namespace mandate {

void build_minigame_scene(engine::Engine& e, engine::Object& root, int index) {
  using Builder = void (*)(engine::Engine&, engine::Object&);
  // The position in the table is the index, so the order must not change: 0 is tax up, 4 media
  // manipulation, 11 the dinner.
  static constexpr Builder builders[12] = {
      build_tax_up_scene,        build_tax_down_scene,           build_welfare_scene, build_public_work_scene,
      build_media_manipulation_scene, build_news_conference_scene, build_tv_scene,      build_foreign_visit_scene,
      build_protest_scene,       build_purge_scene,              build_lobby_scene,   build_dinner_scene};
  // An index outside 0 to 11 falls back to entry 0, so 12 or -1 builds the tax up scene.
  builders[index < 0 || index > 11 ? 0 : index](e, root);
}

}  // namespace mandate
