// The shared loading-screen pattern: picture, background load, progress and the 4-second hand-over.
#include "core/loading/loading_image.hpp"

#include "core/loading/loading_bar.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

// Shows a picture, starts loading the target scene behind it and holds that scene back until four
// seconds have been counted. awake() has to choose the picture before it loads, since a subclass
// may settle its target scene in choose_picture(). After that, update() and follow_progress()
// share the load handle and the slider.
void loading_image::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  const int slot = choose_picture();
  if (slot >= 0 && static_cast<std::size_t>(slot) < _image.size()) {
    if (spriteRenderer != nullptr) spriteRenderer->picture = _image[static_cast<std::size_t>(slot)];
  } else {
    engine::log_error(std::string(type_name()) + ": no picture slot " + std::to_string(slot));
  }
  load_scene();
}

void loading_image::load_scene() {
  if (IsDone) return;
  async_operation = engine().scenes().load_async(target_scene());
  async_operation->allow_activation = false;
  IsDone = true;
  start_sequence(follow_progress());
}

void loading_image::update() {
  if (!IsDone) return;
  fTime += engine().delta_time();
  if (slider != nullptr) slider->set_value(fTime);
  if (fTime >= kShortestSeconds) async_operation->allow_activation = true;
}

engine::Sequence loading_image::follow_progress() {
  for (;;) {
    const float progress = async_operation->progress();
    if (progress >= kReadyProgress) break;
    // Replaces the seconds update() wrote in this frame: on a bar from 0 to 4, a progress of 0.45
    // draws about 11 percent. Elapsed time shows once this loop ends.
    if (slider != nullptr) slider->set_value(progress);
    co_await engine::next_frame();
  }
}

}  // namespace mandate
