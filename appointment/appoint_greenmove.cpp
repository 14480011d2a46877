// Arrow bounce (0.2 units towards the card and back, 0.01 a frame) and the two-second mark timer.
#include "appointment/appoint_greenmove.hpp"

#include "appointment/appoint_cardmanager.hpp"
#include "engine/engine.hpp"

namespace mandate {

namespace {
struct Direction {
  float dx, dy;
};
// Each arrow points at the card: the one above moves down, the one on the left moves right.
Direction direction_of(const std::string& name) {
  if (name == "0_up") return {0.0f, -1.0f};
  if (name == "1_down") return {0.0f, 1.0f};
  if (name == "2_left") return {1.0f, 0.0f};
  return {-1.0f, 0.0f};
}
constexpr float kSnap = 1e-4f;  // what float sums of 0.01 may miss by
}  // namespace

void appoint_greenmove::on_enable() {
  const engine::Vec3 p = object().local_position();
  tempx = x = p.x;
  tempy = y = p.y;
  flag = true;
  if (object().name() == "0_up") {
    if (_cardmanager != nullptr) {
      if (auto* m = _cardmanager->get_component<appoint_cardmanager>()) m->turn_control();
    }
    // Started before the bounce so that, when it ends them, no arrow has taken a step past its rest.
    start_sequence(frame_timer());
  }
  start_sequence(bounce());
}

engine::Sequence appoint_greenmove::bounce() {
  const Direction d = direction_of(object().name());
  for (;;) {
    const float step = flag ? kStep : -kStep;
    x += d.dx * step;
    y += d.dy * step;
    const float gone = (x - tempx) * d.dx + (y - tempy) * d.dy;
    if (flag && gone >= kReach - kSnap) {
      x = tempx + d.dx * kReach;
      y = tempy + d.dy * kReach;
      flag = false;
    } else if (!flag && gone <= kSnap) {
      x = tempx;
      y = tempy;
      flag = true;
    }
    object().set_local_position({x, y, 0.0f});
    co_await engine::next_frame();
  }
}

engine::Sequence appoint_greenmove::frame_timer() {
  co_await engine::seconds(2.0);
  engine::Object* frame = object().parent();
  if (frame == nullptr) co_return;
  frame->set_local_position({0.0f, 0.0f, 1.0f});
  // This arrow is child 0: it switches itself off last.
  for (std::size_t i = 4; i-- > 0;) {
    if (engine::Object* arrow = frame->child(i)) arrow->set_active(false);
  }
}

}  // namespace mandate
