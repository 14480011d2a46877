// The downfall flash: up and down twice, then the downfall popup.
#include "turn/scenery/white_effect.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

using GlobalMember::Global;

// Runs a up to 1 and back to 0 and counts each return in sparknum; the second one opens popup 11
// and sets done_, which stops all further work in update, including the repeated store write.
void white_effect::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
}

void white_effect::on_enable() {
  a = 0.0f;
  lightbool = true;
  done_ = false;
  if (spriteRenderer != nullptr) spriteRenderer->color.a = 0.0f;
}

void white_effect::update() {
  if (done_) return;
  engine().store().set_int(keys::die(Global::presidentnum), 0);
  if (lightbool) {
    // At 0.03 an update each direction takes 34 updates, so two full flashes last 136.
    a += kStep;
    if (a > 1.0f) {
      a = 1.0f;
      lightbool = false;
    }
  } else {
    a -= kStep;
    if (a < 0.0f) {
      a = 0.0f;
      lightbool = true;
      ++sparknum;
      if (sparknum >= 2) {
        Global::balloonstate = 11;
        done_ = true;
      }
    }
  }
  if (spriteRenderer != nullptr) spriteRenderer->color.a = a;
}

}  // namespace mandate
