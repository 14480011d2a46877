// Pause and resume: the countdown is counted in frames, since the game stands still while it runs.
#include "minigames/frame/pause.hpp"

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/minigame_table.hpp"
#include "minigames/frame/time_bar.hpp"

namespace mandate {

void mini_pause::awake() {
  if (engine::Object* overlay = object().parent()) overlay->set_active(false);
}

void mini_pause::show_image(int i) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _image[static_cast<std::size_t>(i)];
}

void mini_pause::on_enable() {
  show_image(0);
  if (auto* area = object().get_component<engine::TouchArea>()) area->size = {2.0f, 2.0f};
  frame = 0;
  counting_ = false;
}

void mini_pause::on_touch_up() {
  if (counting_) return;
  counting_ = true;
  if (auto* area = object().get_component<engine::TouchArea>()) area->size = {0.0f, 0.0f};
  start_sequence(countdown());
}

engine::Sequence mini_pause::countdown() {
  for (int i = 1; i <= 3; ++i) {
    show_image(i);
    play_sound(object(), "sfx/ready");
    frame = 0;
    while (frame < 60) {
      co_await engine::next_frame();
      frame += 1;
    }
  }
  // A pause taken during the intro ends with the play still frozen: "go" starts it.
  if (_readygo == nullptr || !_readygo->active_self()) engine().set_time_scale(1.0f);
  if (engine::Object* overlay = object().parent()) overlay->set_active(false);
}

void mini_pausebutton::pause() {
  engine().set_time_scale(0.0f);
  if (_pause != nullptr) _pause->set_active(true);
}

void mini_pausebutton::update() {
  if (!engine().input().back_key_down()) return;
  // The back key never leaves a minigame: it only pauses, and only while the play is running.
  const auto* bar = _time != nullptr ? _time->get_component<MiniGameTimebar>() : nullptr;
  if (bar == nullptr || bar->timevalue <= 0.0f) return;
  if (_pause != nullptr && _pause->active_self()) return;
  if (_readygo != nullptr && _readygo->active_self()) return;
  pause();
}

void mini_pausebutton::on_touch_down() {
  object().set_local_scale({0.85f, 0.85f, 1.0f});
  play_sound(object(), "sfx/click");
}

void mini_pausebutton::on_touch_up() {
  object().set_local_scale({1.0f, 1.0f, 1.0f});
  pause();
}

}  // namespace mandate
