// The dig button, the ground layers and the flying stones of the public works minigame.
#include "minigames/public_work/public_work.hpp"

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Each accepted press adds to a global count and reports a success, but only every fifth one
// changes the ground. That press maps the count to a layer and picture, updates the layer, then
// either sinks the drill or shows the dust puff, and lastly activates a burst group. Activation is
// what launches the stones: each places itself by the drill's current height, so the drill has to
// move first. The group's lead stone deactivates it after fading, which frees it for reuse.
constexpr int kPressesPerPicture = 5;
constexpr int kLastDugPress = 184;     // from 185 presses on the drill has reached the bottom
constexpr float kStoneBelowDrill = 1.3f;  // the bit's tip lies this far below the drill's origin

// How far the drill sinks for pictures 1 to 5 of a layer: 1.0 unit a layer in all.
constexpr std::array<float, 6> kSink = {0.0f, 0.2f, 0.1f, 0.3f, 0.2f, 0.2f};

}  // namespace

// A layer takes 30 presses, and its last picture falls on the multiple of 30, which plain division
// would give to the next layer; the subtraction pulls it back. So 25 gives layer 0 picture 5, 30
// gives layer 0 picture 6, and 35 gives layer 1 picture 1.
DigStep dig_step(int n) {
  if (n < kPressesPerPicture || n > kLastDugPress) return {-1, 6};
  const int layer = n / 30 - (n % 30 < kPressesPerPicture ? 1 : 0);
  return {layer, n / kPressesPerPicture - 6 * layer};
}

// ---- ground ---------------------------------------------------------------------------------------

void ground::awake() { rest_x_ = object().local_position().x; }

void ground::set_spritenum(int n) {
  spritenum = n;
  auto* s = object().get_component<engine::Sprite>();
  if (s == nullptr) return;
  const std::array<const std::string*, 6> states = {&state_0, &state_1, &state_2, &state_3, &state_4, &state_5};
  if (n >= 1 && n <= 5) {
    s->picture = *states[static_cast<std::size_t>(n)];
    s->color.a = 1.0f;
  } else if (n == 6) {
    // Only the alpha goes to zero; the object stays active, and the tremble below still starts on
    // it.
    s->color.a = 0.0f;  // dug through
  }
  stop_sequence(trembling_);
  trembling_ = start_sequence(tremble());
}

engine::Sequence ground::tremble() {
  // The layer shudders as it cracks.
  static constexpr float kShake[] = {0.05f, -0.04f, 0.03f, -0.02f, 0.01f, 0.0f};
  // Offsets are taken from the resting x, not the current one, so a shake cut short by the next
  // cannot shift the layer for good. The final 0 restores it.
  for (float dx : kShake) {
    engine::Vec3 p = object().local_position();
    p.x = rest_x_ + dx;
    object().set_local_position(p);
    co_await engine::next_frame();
  }
}

// ---- stone ----------------------------------------------------------------------------------------

void stone::awake() {
  rigid = object().get_component<engine::Body2D>();
  made_ = true;
}

void stone::start() {
  // A new scene shows every burst hidden.
  if (object().name() == "stone" && object().parent() != nullptr) object().parent()->set_active(false);
}

void stone::on_enable() {
  // awake() sets the flag, so the first enabling only clears it and each later one launches the
  // stone.
  if (made_) {
    made_ = false;
    return;
  }
  auto& random = engine().random();
  stoneran = random.range(0, 4);
  if (auto* s = object().get_component<engine::Sprite>()) {
    const std::array<const std::string*, 4> pictures = {&_stone_0, &_stone_1, &_stone_2, &_stone_3};
    s->picture = *pictures[static_cast<std::size_t>(stoneran)];
    s->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  const float drill_y = _drill != nullptr ? _drill->local_position().y : 0.0f;
  // With the drill at 2.3 after its first sink from 2.5, the stone starts at 1.0, the new height
  // of the tip.
  y = drill_y - kStoneBelowDrill;
  object().set_local_position({0.0f, y, -0.2f});
  velx = static_cast<float>(random.range(-10, 10)) * 0.5f;
  vely = static_cast<float>(random.range(7, 15)) * 0.5f;
  if (rigid != nullptr) rigid->velocity = {velx, vely};
  rotationran = static_cast<float>(random.range(-50, 50)) * 0.5f;
  rotationz = 0.0f;
  object().set_local_rotation({0.0f, 0.0f, 0.0f});
  a = 1.0f;
  fading_ = false;
  start_sequence(fade_later());
}

engine::Sequence stone::fade_later() {
  co_await engine::seconds(0.5);
  fading_ = true;
}

void stone::update() {
  if (!running_at_full_speed(engine())) return;
  rotationz += rotationran;
  object().set_local_rotation({0.0f, 0.0f, rotationz});
  if (!fading_) return;
  // From 1.0 this takes about 40 running frames, after the half second that fade_later() waits.
  a -= 0.025f;
  if (auto* s = object().get_component<engine::Sprite>()) s->color.a = a < 0.0f ? 0.0f : a;
  if (a < 0.0f && object().name() == "stone" && object().parent() != nullptr) object().parent()->set_active(false);
}

// ---- downbutton -----------------------------------------------------------------------------------

void downbutton::awake() {
  // The count is global and outlives this object, so it must be cleared for a new round to start
  // at the top layer.
  Global::downnum = 0;
  buttonbool = true;
  if (_drill != nullptr) drilly = _drill->local_position().y;
}

void downbutton::on_touch_down() {
  if (!buttonbool) return;
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel());
  stop_sequence(shake_);
  shake_ = start_sequence(drill_shake());
  down();
  // Every accepted press reports a success, not just those that dig. No time bar is passed.
  FrameLinks{_Combo, _Comboshadow, _decision, nullptr}.report_success();
}

void downbutton::down() {
  Global::downnum += 1;
  const int n = Global::downnum;
  if (n % kPressesPerPicture != 0) return;
  const DigStep step = dig_step(n);
  // Past the last layer spritenum is left at 6 from press 180, so every fifth press from 185 on
  // still takes the dust branch and launches stones.
  if (step.layer >= 0) {
    spritenum = step.picture;
    if (_ground != nullptr) {
      if (engine::Object* layer = _ground->child(static_cast<std::size_t>(step.layer))) {
        if (auto* g = layer->get_component<ground>()) g->set_spritenum(spritenum);
      }
    }
    // Read afresh because each sink is relative to where the previous one left the drill.
    if (_drill != nullptr) drilly = _drill->local_position().y;
  }
  if (_drill != nullptr && spritenum >= 1 && spritenum <= 5) {
    const engine::Vec3 at{0.0f, drilly - kSink[static_cast<std::size_t>(spritenum)], -0.1f};
    _drill->set_local_position(at);
    play_sound(object(), "sfx/stamp");
  } else if (_rock != nullptr) {
    if (engine::Object* through = _rock->child(3)) {
      const float drill_y = _drill != nullptr ? _drill->local_position().y : 0.0f;
      through->set_local_position({0.0f, drill_y - kStoneBelowDrill, -0.25f});
      through->set_active(false);  // the dust puff plays from the start each time
      through->set_active(true);
      play_sound(object(), "sfx/whoosh");
    }
  }
  if (_rock == nullptr) return;
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Object* burst = _rock->child(i);
    if (burst == nullptr) continue;
    // Takes the first idle group, and falls back on the last one when the first two are still
    // flying.
    if (!burst->active_self() || i == 2) {
      burst->set_active(true);
      break;
    }
  }
}

engine::Sequence downbutton::press_feel() {
  // The button gives under the finger and springs back.
  static constexpr float kScale[] = {0.9f, 0.92f, 0.96f, 1.03f, 1.01f, 1.0f};
  for (float k : kScale) {
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

engine::Sequence downbutton::drill_shake() {
  // The drill's body rattles in its place with every press.
  engine::Object* body = _drill != nullptr ? _drill->child(0) : nullptr;
  if (body == nullptr) co_return;
  static constexpr float kShake[] = {0.06f, -0.06f, 0.04f, -0.04f, 0.02f, 0.0f};
  for (float dx : kShake) {
    // Only the child moves, so the rattle never disturbs the drill position that down() and the
    // stones read.
    body->set_local_position({dx, 0.0f, 0.0f});
    co_await engine::next_frame();
  }
}

}  // namespace mandate
