// The intro: start marker, intro balloon and ready/go sign.
#include "minigames/frame/intro.hpp"

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

void minigame_start::awake() {
  mininum = minigame_index(object().name());
  if (mininum != Global::minigamenum) {
    object().set_active(false);
    return;
  }
  object().set_local_position({0.0f, 0.0f, -1.0f});
}

void Readygo::awake() {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _ready;
}

void Readygo::readygo() {
  stop_sequence(running_);
  running_ = start_sequence(sign());
}

engine::Sequence Readygo::sign() {
  frame = 0.0f;
  rot = 0.0f;
  splus = true;
  auto* sprite = object().get_component<engine::Sprite>();
  if (sprite != nullptr) sprite->picture = _ready;
  play_sound(object(), "sfx/ready");
  // First count: hold the ready light for half a second, then turn it edge-on, flip to go, turn back.
  for (;;) {
    frame += 1.0f;
    if (frame > 30.0f) {
      if (splus) {
        rot += 5.0f;
        if (rot >= 90.0f) {
          splus = false;
          if (sprite != nullptr) sprite->picture = _go;
          play_sound(object(), "sfx/go");
        }
      } else {
        rot -= 5.0f;
        if (rot <= 0.0f) {
          rot = 0.0f;
          frame = 0.0f;
          object().set_local_rotation({0.0f, rot, 0.0f});
          break;
        }
      }
    }
    object().set_local_rotation({0.0f, rot, 0.0f});
    co_await engine::next_frame();
  }
  // Second count: the go light stays a third of a second, then the play begins.
  for (;;) {
    co_await engine::next_frame();
    frame += 1.0f;
    if (frame > 20.0f) break;
  }
  // Paused during the intro, the play waits for the resume countdown, which starts it.
  if (_pause == nullptr || !_pause->active_self()) engine().set_time_scale(1.0f);
  if (engine::Object* balloon = object().parent()) balloon->set_active(false);
}

void miniballoon::awake() {
  engine().set_time_scale(0.0f);
  rest_y_ = object().local_position().y;
  z_ = object().local_position().z;
  y = rest_y_;
}

void miniballoon::start() { game_start(); }

void miniballoon::game_start() {
  stop_sequence(running_);
  running_ = start_sequence(descend());
}

engine::Sequence miniballoon::descend() {
  y = rest_y_;
  plus = true;
  for (;;) {
    if (plus) {
      y += speed - acc;
      if (y > 1.3f) plus = false;
    } else {
      y -= speed - acc;
    }
    object().set_local_position({0.0f, y, z_});
    if (!plus && y < 1.0f) {
      if (engine::Object* sign = object().child(0)) {
        if (auto* r = sign->get_component<Readygo>()) r->readygo();
      }
      co_return;
    }
    co_await engine::next_frame();
  }
}

}  // namespace mandate
