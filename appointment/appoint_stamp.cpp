// The stamp's fall, ink and fade, after which the deal's cards turn face down.
#include "appointment/appoint_stamp.hpp"

#include "appointment/appoint_card.hpp"
#include "appointment/appoint_cardmanager.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

namespace {
// Plays one press of the stamp each time its object is switched on. on_enable resets the state and
// starts press, which lowers the stamp, places the ink, waits, lifts and fades the stamp, then
// clears the frame and ink away and turns the three cards. press ends by switching its own object
// off, so the next activation runs on_enable again.
constexpr float kMove = 0.03f;  // a frame, down and then up
constexpr int kFallFrames = 20;
const engine::Vec3 kAway = {0.0f, 0.0f, 1.0f};
}  // namespace

void appoint_stamp::on_enable() {
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  // The start position is read once per activation, so it has to be set before the object is
  // switched on.
  const engine::Vec3 p = object().local_position();
  x = p.x;
  y = p.y;
  tempy = y;
  a = 1.0f;
  // The previous press left the sprite at alpha 0.
  if (spriteRenderer != nullptr) spriteRenderer->color = {1.0f, 1.0f, 1.0f, 1.0f};
  start_sequence(press());
}

engine::Sequence appoint_stamp::press() {
  for (int i = 0; i < kFallFrames; ++i) {
    y -= kMove;
    object().set_local_position({x, y, -1.0f});
    co_await engine::next_frame();
  }
  // Worked out afresh from tempy to drop the rounding of 20 subtractions: from 2.0 the stamp lands
  // at 1.4 and the ink at 0.7.
  y = tempy - kMove * kFallFrames;
  object().set_local_position({x, y, -1.0f});
  if (_stamped != nullptr) _stamped->set_local_position({x, y - 0.7f, -0.5f});
  play_sound(object(), "sfx/stamp");
  co_await engine::seconds(1.0);
  for (;;) {
    y += kMove;
    a -= 0.05f;
    object().set_local_position({x, y, -1.0f});
    if (spriteRenderer != nullptr) spriteRenderer->color = {1.0f, 1.0f, 1.0f, a < 0.0f ? 0.0f : a};
    if (a < 0.0f) break;
    co_await engine::next_frame();
  }
  co_await engine::seconds(1.0);
  if (_green != nullptr) _green->set_local_position(kAway);
  if (_stamped != nullptr) _stamped->set_local_position(kAway);
  if (auto* m = _cardmanager != nullptr ? _cardmanager->get_component<appoint_cardmanager>() : nullptr) {
    for (int i = 0; i < 3; ++i) {
      if (appoint_card* c = m->card(i)) c->turn();
    }
  }
  object().set_active(false);
}

}  // namespace mandate
