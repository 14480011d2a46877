// Music volume and fever theme, and the burst of one-shot effects.
#include "minigames/frame/sound.hpp"

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
constexpr const char* kTheme = "music/minigame_theme";
constexpr const char* kFeverTheme = "music/fever_theme";
}  // namespace

void mini_bgm::awake() {
  bsbool = Global::soundbool;
  oldbsbool = bsbool;
  if (auto* p = object().get_component<engine::AudioPlayer>()) {
    // With sound off the music still plays, at volume 0, so switching the setting on only has to
    // raise the volume.
    p->set_volume(bsbool ? 1.0f : 0.0f);
    p->set_loop(true);
    p->play();
  }
}

void mini_bgm::update() {
  auto* p = object().get_component<engine::AudioPlayer>();
  if (p == nullptr) return;
  bsbool = Global::soundbool;
  if (bsbool != oldbsbool) {
    p->set_volume(bsbool ? 1.0f : 0.0f);
    oldbsbool = bsbool;
  }
  // Only the common theme has a fever variant (the television minigame keeps its beat).
  if (Global::feverbool != fever_music_ && (p->clip() == kTheme || p->clip() == kFeverTheme)) {
    // Remembers which theme was chosen, so the clip is changed and restarted only when fever turns
    // on or off, not on every update.
    fever_music_ = Global::feverbool;
    p->set_clip(fever_music_ ? kFeverTheme : kTheme);
    p->play();
  }
}

void mini_effect::on_enable() { start_sequence(burst()); }

void mini_effect::die() { object().set_active(false); }

// Runs for 17 frames, with `t` going from 0 to 1. Size grows evenly from 0.6 to 1.2, while opacity
// falls slowly at first: at frame 8 the size is 0.9 and the opacity 0.75. It reaches 0 on the last
// frame, just before the object hides.
engine::Sequence mini_effect::burst() {
  auto* s = object().get_component<engine::Sprite>();
  for (int f = 0; f <= 16; ++f) {
    const float t = static_cast<float>(f) / 16.0f;
    const float k = 0.6f + 0.6f * t;
    object().set_local_scale({k, k, 1.0f});
    if (s != nullptr) s->color.a = 1.0f - t * t;
    co_await engine::next_frame();
  }
  die();
}

}  // namespace mandate
