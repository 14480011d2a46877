// The protest: the crowd's drift, new drifts and speed-ups, the half-second judgement by band, the
// nudge buttons and the centre lines.
#include "minigames/protest/protest.hpp"

#include <array>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/press_feel.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

namespace {

// Four sequences started together share the crowd's state: one moves it each running frame and
// derives its band, one redraws speed and direction, one raises the speed factor, and one reports
// the band every half second. A button press changes only the shared height, which the mover turns
// into a position and a band.
constexpr float kPeopleZ = -0.1f;
constexpr float kPush = 0.15f;  // units a press

struct BandColour {
  float r, g, b;
};
constexpr std::array<BandColour, 3> kBandColours = {{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};

void tint(engine::Object* o, const BandColour& c) {
  if (o == nullptr) return;
  if (auto* s = o->get_component<engine::Sprite>()) s->color = {c.r, c.g, c.b, s->color.a};
}

}  // namespace

// Limits are exclusive, so a distance equal to one falls into the next band. At 0.5 the result is
// 0 with the wide limits but 1 once cleared, as 0.5 lies between 0.4 and 0.8.
int protest_band(float distance, bool cleared) {
  const float green = cleared ? 0.4f : 0.625f;
  const float yellow = cleared ? 0.8f : 1.25f;
  if (distance < green) return 0;
  if (distance < yellow) return 1;
  return 2;
}

// ---- Protest_people -------------------------------------------------------------------------------

void Protest_people::start() {
  peoplebool = true;
  speed = static_cast<float>(engine().random().range(30, 100)) * 0.0001f;
  draw_sign();
  speedupvalue = 1.0f;
  // No band equals -1, so the first running frame is sure to paint.
  oldcolor = -1;
  y = object().local_position().y;
  start_sequence(drifting());
  start_sequence(new_drift());
  start_sequence(speeding_up());
  start_sequence(judging());
}

void Protest_people::draw_sign() {
  signran = engine().random().range(0, 2);
  sign = signran == 1 ? -1.0f : 1.0f;
}

// Only drifting() moves the object, so a nudge made while play is halted shows on the next running
// frame.
void Protest_people::push(float by) { y += by; }

void Protest_people::paint(int band) {
  const BandColour& c = kBandColours[static_cast<std::size_t>(band)];
  tint(object().child(3), c);
  if (_center != nullptr) {
    tint(_center->child(0), c);
    tint(_center->child(1), c);
  }
}

engine::Sequence Protest_people::drifting() {
  const bool cleared = leader_cleared(engine());
  for (;;) {
    if (running_at_full_speed(engine())) {
      y += speed * sign;
      object().set_local_position({0.0f, y, kPeopleZ});
      color = protest_band(std::abs(y), cleared);
      if (color != oldcolor) {
        paint(color);
        oldcolor = color;
      }
    }
    co_await engine::next_frame();
  }
}

engine::Sequence Protest_people::new_drift() {
  for (;;) {
    if (running_at_full_speed(engine())) {
      // The factor enters only here, so a speed-up waits for the next draw. A draw of 50 gives
      // 0.005 units a frame at factor 1 and 0.006 at 1.2.
      speed = static_cast<float>(engine().random().range(50, 100)) * 0.0001f * speedupvalue;
      draw_sign();
    }
    co_await engine::seconds(2.0);
  }
}

engine::Sequence Protest_people::speeding_up() {
  for (;;) {
    co_await engine::seconds(10.0);
    speedupvalue += 0.2f;
  }
}

engine::Sequence Protest_people::judging() {
  for (;;) {
    if (running_at_full_speed(engine())) {
      if (color == 0) {
        links().report_success();
      } else if (color == 2) {
        links().report_failure();
        links().timeminus();
      }
    }
    co_await engine::seconds(0.5);
    // Tested after the wait, so a lock set during it prevents another report.
    if (!peoplebool) co_return;
  }
}

// ---- Protest_button -------------------------------------------------------------------------------

void Protest_button::awake() { sign = object().name() == "button_up" ? 1 : -1; }

void Protest_button::on_touch_down() {
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel(object()));
  if (_people == nullptr) return;
  if (auto* crowd = _people->get_component<Protest_people>()) crowd->push(static_cast<float>(sign) * kPush);
}


// ---- Center_line ----------------------------------------------------------------------------------

void Center_line::start() {
  // The same test picks the limits in protest_band(), so line height and bands must change
  // together.
  object().set_local_scale({1.0f, leader_cleared(engine()) ? 1.0f : 1.5f, 1.0f});
}

}  // namespace mandate
