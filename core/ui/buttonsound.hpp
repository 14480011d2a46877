// `buttonsound`: the click of every button, and the helper that gives a button its click and press effect.
#pragma once

#include "engine/audio/audio_player.hpp"
#include "engine/component.hpp"

namespace engine {
class Object;
}

namespace mandate {

inline constexpr const char* kClickClip = "sfx/click";

// Plays its button's sound when the button is touched, if the sound is on.
class buttonsound final : public engine::Component {
 public:
  ENGINE_COMPONENT("buttonsound")

  engine::AudioPlayer* audiosource = nullptr;  // taken from the object when left unset

  void awake() override;
  void on_touch_down() override;
};

// Gives `button` the click sound and the press effect (an AudioPlayer with "sfx/click" and both components).
void add_button_feel(engine::Object& button);

}  // namespace mandate
