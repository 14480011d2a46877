// Picture choice by "presidentnum" and the idle breathing of the portrait.
#include "turn/status/president_animator.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

namespace {
constexpr float kBreathSeconds = 2.4f;  // one slow breath
constexpr float kBreathDepth = 0.015f;  // of the portrait's height
}  // namespace

void president_animator::set_integer(std::string_view parameter, int value) {
  auto it = integers_.find(parameter);
  if (it == integers_.end()) {
    integers_.emplace(std::string(parameter), value);
  } else {
    it->second = value;
  }
  apply();
}

int president_animator::get_integer(std::string_view parameter) const {
  auto it = integers_.find(parameter);
  return it == integers_.end() ? 0 : it->second;
}

void president_animator::awake() {
  if (sprite == nullptr) sprite = object().get_component<engine::Sprite>();
  rest_y_ = object().local_scale().y;
  apply();
}

void president_animator::on_enable() {
  // An animation starts again when its object is switched on.
  clock_ = 0.0f;
}

void president_animator::update() {
  clock_ += engine().delta_time();
  const float phase = std::fmod(clock_, kBreathSeconds) / kBreathSeconds;
  const float breath = 1.0f + kBreathDepth * std::sin(phase * 6.2831853f);
  const engine::Vec3 s = object().local_scale();
  object().set_local_scale({s.x, rest_y_ * breath, s.z});
}

void president_animator::apply() {
  if (sprite == nullptr) return;
  sprite->picture = picture_base + std::to_string(get_integer("presidentnum"));
}

}  // namespace mandate
