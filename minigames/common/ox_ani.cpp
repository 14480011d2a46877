// The right/wrong mark: in front for 0.5 s, then back behind the scene.
#include "minigames/common/ox_ani.hpp"

#include "engine/object.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

void OxAni::show(bool right) {
  const engine::Object* parent = object().parent();
  if (right && parent != nullptr && parent->name() == "5_Media_manipulation") play_sound(object(), "sfx/correct");
  flash(right ? _O : _X, {0.0f, 0.0f}, 0.5);
}

}  // namespace mandate
