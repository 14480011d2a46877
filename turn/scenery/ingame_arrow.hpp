// The little arrow beside a statistic that rises green or sinks red when the value changes.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Sprite;
}

namespace mandate {

// `ingame_arrow`: the label beside it sets `upbool` and switches it on; it floats up (or down) while
// fading and then switches itself off. The first request after the scene is created is ignored, so
// the first display of a value shows no arrow.
class ingame_arrow final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_arrow")

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  bool upbool = true;
  float R = 0.0f;
  float G = 0.87f;
  float B = 0.11f;
  float a = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  bool firstbool = true;

  void awake() override;
  void on_enable() override;
  void update() override;

 private:
  void draw();
};

}  // namespace mandate
