// The right/wrong marks' flash.
#include "minigames/common/flashing_mark.hpp"

#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

void FlashingMark::flash(const std::string& picture, engine::Vec2 at, double seconds) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = picture;
  stop_sequence(hiding_);
  hiding_ = start_sequence(hide_later(at, seconds));
  stop_sequence(popping_);
  popping_ = start_sequence(pop());
}

engine::Sequence FlashingMark::hide_later(engine::Vec2 at, double seconds) {
  object().set_local_position({at.x, at.y, -0.5f});
  co_await engine::seconds(seconds);
  object().set_local_position({at.x, at.y, 0.5f});
}

engine::Sequence FlashingMark::pop() {
  // The mark lands a size too big and settles, counted in frames as a stamp's thump would be.
  for (int f = 0; f <= 6; ++f) {
    const float k = 1.0f + 0.35f * static_cast<float>(6 - f) / 6.0f;
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

}  // namespace mandate
