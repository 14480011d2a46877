// The purge: each defendant's showing cycle and level-up, the judgement of a press, and the gavel.
#include "minigames/purge/purge.hpp"

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/common/press_feel.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

namespace {

// From full opacity the fade takes 77 running frames: 76 steps leave 0.012, and the next is cut to
// 0.
constexpr float kFade = 0.013f;  // alpha a running frame
constexpr float kHammerDx = 1.7f;
constexpr float kHammerDy = 1.8f;
constexpr float kHammerZ = -0.2f;
constexpr float kEffectDy = 0.5f;
constexpr float kEffectZ = -0.5f;

}  // namespace

// ---- hammer ---------------------------------------------------------------------------------------

void hammer::awake() {
  const engine::Vec3 p = object().local_position();
  x = p.x;
  y = p.y;
  apply_alpha();
}

void hammer::update() {
  // At alpha 0 there is nothing left to fade, and a frame that does not run at full speed leaves
  // the gavel as it is.
  if (!running_at_full_speed(engine()) || a <= 0.0f) return;
  a -= kFade;
  if (a < 0.0f) a = 0.0f;
  apply_alpha();
}

void hammer::strike(float at_x, float at_y) {
  x = at_x;
  y = at_y;
  a = 1.0f;
  object().set_local_position({x, y, kHammerZ});
  apply_alpha();
}

void hammer::apply_alpha() {
  if (auto* s = object().get_component<engine::Sprite>()) s->color.a = a;
}

// ---- defendant ------------------------------------------------------------------------------------

void defendant::start() {
  // Read once here, so on_touch_down() judges by the same answer for the whole play.
  cleared_ = leader_cleared(engine());
  down = 0.0f;
  set_state(kResting);
  start_sequence(resist());
  start_sequence(level_up());
}

void defendant::set_state(int s) {
  state = s;
  if (_ani != nullptr) _ani->set_integer("state", s);
}

engine::Sequence defendant::resist() {
  auto& random = engine().random();
  timeran = static_cast<float>(random.range(10, 50)) * 0.1f;
  co_await engine::seconds(timeran);
  for (;;) {
    set_state(random.range(1, 3));
    // Both durations have down taken off after the draw: 30 s into the play down is 0.3, so a draw
    // of 15 gives 1.5 - 0.3 = 1.2 s.
    resisttime = static_cast<float>(random.range(10, 20)) * 0.1f - down;
    // Drawn before the showing starts, so that hit_rebel() can replace it during the wait below. A
    // hit does not cut that wait short: the figure rests through what is left of the showing and
    // then for the new timeran.
    timeran = static_cast<float>(random.range(10, 30)) * 0.1f - down;
    co_await engine::seconds(resisttime);
    set_state(kResting);
    // A hit during the showing may have drawn a new rest.
    co_await engine::seconds(timeran);
  }
}

engine::Sequence defendant::level_up() {
  for (;;) {
    co_await engine::seconds(10.0);
    down += 0.1f;
  }
}

void defendant::on_touch_down() {
  if (!buttonbool) return;
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel(object()));
  // Pressing a resting figure costs nothing unless cleared_ is set; then it counts as a miss.
  if (state == kRebel) {
    hit_rebel();
  } else if (state == kLoyal || cleared_) {
    miss();
  }
}

void defendant::hit_rebel() {
  // Resting comes first, so a second press in the same showing cannot score again.
  set_state(kResting);
  timeran = static_cast<float>(engine().random().range(5, 15)) * 0.1f;
  const engine::Vec3 at = object().local_position();
  if (_effect != nullptr) {
    // Switching off first makes the effect start anew even if it is still active from the previous
    // hit.
    _effect->set_active(false);
    _effect->set_local_position({at.x, at.y + kEffectDy, kEffectZ});
    _effect->set_active(true);
  }
  links().report_success();
  if (_hammer != nullptr) {
    // The defendant's local position is used unchanged for the gavel, a child of the root, so the
    // defendants' holder must keep no offset. A hit at (0, -0.85) puts the gavel at (1.7, 0.95).
    if (auto* h = _hammer->get_component<hammer>()) h->strike(at.x + kHammerDx, at.y + kHammerDy);
  }
}

void defendant::miss() {
  set_state(kResting);
  links().timeminus();
  links().report_failure();
}

}  // namespace mandate
