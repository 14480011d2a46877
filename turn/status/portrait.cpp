// Portrait, name, rainbow colour and the status-point marker.
#include "turn/status/portrait.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "turn/status/president_animator.hpp"

namespace mandate {

using GlobalMember::Global;

void ingame_president::awake() {
  if (_ani == nullptr) _ani = object().get_component<president_animator>();
}

void ingame_president::start() {
  // The animator keeps the number and applies it again in its own awake, so the picture comes out
  // right whichever of the two runs first.
  if (_ani != nullptr) _ani->set_integer("presidentnum", Global::presidentnum);
}

void ingame_president::on_touch_down() {
  if (engine().store().get_int(keys::tutorial) != 1 && _hand != nullptr) {
    _hand->set_local_position({0.0f, 0.0f, 3.0f});
  }
  Global::balloonstate = 3;
}

void ingame_name::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  const std::string key = keys::president_name(Global::presidentnum);
  // Without a stored name the label keeps the text it already has.
  if (textmesh != nullptr && engine().store().has(key))
    textmesh->text = keys::read_leader_name(engine().store(), key);
}

void ingame_name_color::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
}

// One channel moves per phase while the other two rest at 0 or 255: red, yellow, green, cyan,
// blue, magenta and back to red. A phase takes 255 / 5 = 51 steps. Each limit is set exactly, so
// the next phase starts from a full or empty channel.
void ingame_name_color::step() {
  switch (colornum) {
    case 0:
      G += 5.0f;
      if (G >= 255.0f) {
        G = 255.0f;
        colornum = 1;
      }
      break;
    case 1:
      R -= 5.0f;
      if (R <= 0.0f) {
        R = 0.0f;
        colornum = 2;
      }
      break;
    case 2:
      B += 5.0f;
      if (B >= 255.0f) {
        B = 255.0f;
        colornum = 3;
      }
      break;
    case 3:
      G -= 5.0f;
      if (G <= 0.0f) {
        G = 0.0f;
        colornum = 4;
      }
      break;
    case 4:
      R += 5.0f;
      if (R >= 255.0f) {
        R = 255.0f;
        colornum = 5;
      }
      break;
    default:
      B -= 5.0f;
      if (B <= 0.0f) {
        B = 0.0f;
        colornum = 0;
      }
      break;
  }
}

void ingame_name_color::update() {
  step();
  if (textmesh != nullptr) textmesh->color = {R / 255.0f, G / 255.0f, B / 255.0f, 1.0f};
}

// The direction turns only after the move, so y can pass a limit slightly through float rounding.
// A full swing from one limit to the other takes about 20 frames.
float bob_step(float y, float rest, bool& up) {
  y += up ? 0.01f : -0.01f;
  if (up && y >= rest + 0.1f) up = false;
  if (!up && y <= rest - 0.1f) up = true;
  return y;
}

void ingame_point::awake() {
  x = object().local_position().x;
  // tempy stays the centre of the bob while y moves; measuring from y instead would let the marker
  // wander.
  tempy = object().local_position().y;
  y = tempy;
}

void ingame_point::update() {
  // The count is read from the save each frame, which is how the marker notices points spent by
  // ingame_status_plus.
  point = engine().store().get_int(keys::point(Global::presidentnum));
  if (point <= 0) {
    object().set_active(false);
    return;
  }
  y = bob_step(y, tempy, upbool);
  object().set_local_position({x, y, -0.01f});
}

}  // namespace mandate
