// The white flashing that announces a downfall, and records it before anything else.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Sprite;
}

namespace mandate {

// `white_effect` (inside popup 14): from the first frame it marks the leader as fallen ("die_" 0),
// so quitting during the flash still leaves the fall recorded; two white flashes, then popup 11.
class white_effect final : public engine::Component {
 public:
  ENGINE_COMPONENT("white_effect")

  static constexpr float kStep = 0.03f;

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  float a = 0.0f;
  bool lightbool = true;
  int sparknum = 0;  // flashes completed since the scene was created

  void awake() override;
  void on_enable() override;
  void update() override;

 private:
  bool done_ = false;
};

}  // namespace mandate
