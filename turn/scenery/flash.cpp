// The sparkle's rhythm: place, wait, show, fade, and again.
#include "turn/scenery/flash.hpp"

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "turn/scenery/scenery_random.hpp"

namespace mandate {

// One endless sequence drives the sparkle, started whenever the object is enabled. place draws the
// next position, size and wait and hides the sprite; twinkle then shows it at full opacity, fades
// it and waits. The sound plays right after a new place, in the same step that shows the sparkle,
// so the first appearance is silent.
void flash::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
  random_ = scenery_random(*this);
}

void flash::on_enable() { start_sequence(twinkle()); }

void flash::place() {
  engine::Random& random = random_;
  a = 1.0f;
  flashtime = 0.1f * static_cast<float>(random.range(10, 30));
  x = 0.1f * static_cast<float>(random.range(-36, 37));
  y = 0.1f * static_cast<float>(random.range(-64, -19));
  s = 0.1f * static_cast<float>(random.range(2, 7));
  object().set_local_position({x, y, -0.1f});
  object().set_local_scale({s, s, 1.0f});
  // Unseen until its wait is over.
  set_opacity(0.0f);
}

void flash::set_opacity(float value) {
  if (spriteRenderer != nullptr) spriteRenderer->color.a = value;
}

engine::Sequence flash::twinkle() {
  place();
  co_await engine::seconds(flashtime);
  for (bool first = true;; first = false) {
    set_opacity(a);
    co_await engine::seconds(0.3);
    if (!first) co_await engine::next_frame();
    for (;;) {
      // From 1.0 the fade draws 33 steps down to about 0.01; the 34th falls below zero and ends
      // it.
      a -= 0.03f;
      if (a < 0.0f) break;
      set_opacity(a);
      co_await engine::next_frame();
    }
    set_opacity(0.0f);
    // This wait still uses the old flashtime, since place draws the next one only afterwards.
    co_await engine::seconds(flashtime);
    place();
    if (audiosource != nullptr && GlobalMember::Global::soundbool) audiosource->play();
  }
}

}  // namespace mandate
