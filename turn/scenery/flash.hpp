// Sparkles that twinkle over the lower office now and then.
#pragma once

#include "engine/component.hpp"
#include "engine/random.hpp"

namespace engine {
class Sprite;
class AudioPlayer;
}  // namespace engine

namespace mandate {

// `flash`: waits a random 1.0 to 2.9 s, shows itself for 0.3 s, fades, waits again and reappears
// somewhere else at another size with its sound.
class flash final : public engine::Component {
 public:
  ENGINE_COMPONENT("flash")

  engine::Sprite* spriteRenderer = nullptr;      // taken from the object when left unset
  engine::AudioPlayer* audiosource = nullptr;    // taken from the object when left unset
  float flashtime = 1.0f;
  float x = 0.0f;
  float y = -4.0f;
  float a = 0.0f;
  float s = 0.4f;

  void awake() override;
  void on_enable() override;

 private:
  void place();
  void set_opacity(float value);
  engine::Sequence twinkle();
  engine::Random random_;
};

}  // namespace mandate
