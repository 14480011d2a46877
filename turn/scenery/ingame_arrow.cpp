// The change arrow's float and fade.
#include "turn/scenery/ingame_arrow.hpp"

#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

// Each enabling sets colour, rotation and start height from upbool, and update then moves and
// fades the arrow until it switches itself off. x is read once here and kept.
void ingame_arrow::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  x = object().local_position().x;
  firstbool = true;
  object().set_active(false);
}

void ingame_arrow::on_enable() {
  if (firstbool) {
    firstbool = false;
    object().set_active(false);
    return;
  }
  a = 1.0f;
  if (upbool) {
    R = 0.0f;
    G = 0.87f;
    B = 0.11f;
    y = 0.0f;
    object().set_local_rotation({0.0f, 0.0f, 0.0f});
  } else {
    R = 0.98f;
    G = 0.11f;
    B = 0.11f;
    // Sinking starts higher so that it covers the same span as rising: 34 updates of 0.008 take it
    // from 0.3 to about 0.03.
    y = 0.3f;
    object().set_local_rotation({0.0f, 0.0f, 180.0f});
  }
  draw();
}

void ingame_arrow::update() {
  y += upbool ? 0.008f : -0.008f;
  a -= 0.03f;
  draw();
  if (a < 0.0f) object().set_active(false);
}

void ingame_arrow::draw() {
  object().set_local_position({x, y, -0.11f});
  if (spriteRenderer != nullptr) spriteRenderer->color = {R, G, B, a < 0.0f ? 0.0f : a};
}

}  // namespace mandate
