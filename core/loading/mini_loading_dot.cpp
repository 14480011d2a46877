// The dot cycle: eight steps of 20 frames, seven dots and then an empty label.
#include "core/loading/mini_loading_dot.hpp"

#include "engine/object.hpp"
#include "engine/render/label.hpp"

namespace mandate {

void mini_loading_dot::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  state = 0;
  if (textmesh != nullptr) textmesh->text.clear();
  start_sequence(dots());
}

engine::Sequence mini_loading_dot::dots() {
  for (;;) {
    co_await engine::frames(kStepFrames);
    if (textmesh == nullptr) continue;
    if (state >= kMostDots) {
      state = 0;
      textmesh->text.clear();
    } else {
      ++state;
      textmesh->text += ". ";
    }
  }
}

}  // namespace mandate
