// The button click sound.
#include "core/ui/buttonsound.hpp"

#include "core/global.hpp"
#include "core/ui/buttonmove.hpp"
#include "engine/object.hpp"

namespace mandate {

// Plays the click when a touch goes down while sound is on, and equips buttons with it and the
// press effect.
void buttonsound::awake() {
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
}

void buttonsound::on_touch_down() {
  if (GlobalMember::Global::soundbool && audiosource != nullptr) audiosource->play();
}

void add_button_feel(engine::Object& button) {
  // The player goes on first, because `buttonsound` looks for it in `awake`.
  button.add_component<engine::AudioPlayer>(kClickClip);
  button.add_component<buttonsound>();
  button.add_component<buttonmove>();
}

}  // namespace mandate
