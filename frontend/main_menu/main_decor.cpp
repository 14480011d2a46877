// Title bobbing and cloud drift.
#include "frontend/main_menu/main_decor.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace mandate {

void main_title_bob::awake() { base_y_ = object().local_position().y; }

void main_title_bob::update() {
  t_s_ += engine().delta_time();
  auto p = object().local_position();
  // Offsets the stored base_y_, so steps never accumulate; with period_s 4 the peak comes at t_s_
  // 1.
  p.y = base_y_ + amplitude * std::sin(t_s_ * 2.0f * 3.14159265f / period_s);
  object().set_local_position(p);
}

void main_cloud::update() {
  auto p = object().local_position();
  p.x += speed * engine().delta_time();
  // Any overshoot is dropped: 5.23 restarts at exactly -5.2 with the default wrap_x.
  if (p.x > wrap_x) p.x = -wrap_x;
  object().set_local_position(p);
}

}  // namespace mandate
