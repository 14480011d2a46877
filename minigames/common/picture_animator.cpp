// The figure's picture by parameter, and its sway.
#include "minigames/common/picture_animator.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

// Stores a value under any name, but picks the picture again only when the selecting parameter is
// set, so several features can keep numbers here without disturbing the figure.
void PictureAnimator::set_integer(const std::string& name, int value) {
  values_[name] = value;
  if (name == parameter) apply();
}

int PictureAnimator::get_integer(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

void PictureAnimator::awake() { apply(); }

void PictureAnimator::apply() {
  auto* s = object().get_component<engine::Sprite>();
  if (s == nullptr) return;
  auto it = pictures.find(get_integer(parameter));
  if (it == pictures.end()) {
    // A value with no picture only turns the sprite transparent; its last picture name stays.
    s->color.a = 0.0f;
    return;
  }
  s->picture = it->second;
  s->color.a = 1.0f;
  frame_ = 0;
}

void PictureAnimator::update() {
  // The sway follows play: a paused game holds every figure still.
  if (!running_at_full_speed(engine()) || sway_period <= 0) return;
  // Counts 0 to sway_period - 1. With the defaults, frame 10 of 40 gives sine 1, the full 4
  // degrees, and frame 30 gives -4.
  frame_ = (frame_ + 1) % sway_period;
  const float phase = 6.2831853f * static_cast<float>(frame_) / static_cast<float>(sway_period);
  const engine::Vec3 r = object().local_rotation();
  object().set_local_rotation({r.x, r.y, sway_deg * std::sin(phase)});
}

}  // namespace mandate
