// The squeeze-and-spring of a pressed minigame button.
#include "minigames/common/press_feel.hpp"

#include "engine/object.hpp"

namespace mandate {

engine::Sequence press_feel(engine::Object& button) {
  static constexpr float kScale[] = {0.9f, 0.92f, 0.96f, 1.03f, 1.01f, 1.0f};
  for (float k : kScale) {
    button.set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

}  // namespace mandate
