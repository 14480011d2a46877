// The time bar: shrinks towards its left end, then calls the closing banner and the time-over lock.
#include "minigames/frame/time_bar.hpp"

#include "engine/engine.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

namespace {
// The bar sits two levels below the minigame root (root / timebar holder / bar).
engine::Object* minigame_root_of(engine::Object& bar) {
  engine::Object* holder = bar.parent();
  return holder != nullptr ? holder->parent() : nullptr;
}
}  // namespace

void MiniGameTimebar::awake() {
  engine::Object* root = minigame_root_of(object());
  time = minigame_time_limit_s(root != nullptr ? root->name() : std::string_view{});
  timevalue = static_cast<float>(time * 60);
}

void MiniGameTimebar::start() { go(); }

void MiniGameTimebar::go() {
  stop_sequence(running_);
  running_ = start_sequence(count());
}

void MiniGameTimebar::draw() {
  const float r = timevalue / static_cast<float>(time * 60);
  object().set_local_scale({r, 1.0f, 1.0f});
  object().set_local_position({(r - 1.0f) * 3.0f, 0.025f, 0.01f});
}

engine::Sequence MiniGameTimebar::count() {
  for (;;) {
    if (running_at_full_speed(engine())) {
      timevalue -= 1.0f;
      if (timevalue < 0.0f) {
        timevalue = 0.0f;
        draw();
        if (_gameover != nullptr) {
          if (auto* g = _gameover->get_component<gameover>()) g->go();
        }
        if (engine::Object* root = minigame_root_of(object())) {
          if (auto* t = root->get_component<timeover>()) t->go();
        }
        co_return;
      }
      draw();
    }
    co_await engine::next_frame();
  }
}

}  // namespace mandate
