// `buttonmove`: the press effect of every button.
#pragma once

#include "engine/component.hpp"

namespace mandate {

// Shrinks its button to 0.8 of its resting size while it is held.
class buttonmove final : public engine::Component {
 public:
  ENGINE_COMPONENT("buttonmove")

  float scalex = 1.0f;
  float scaley = 1.0f;

  void start() override;
  void on_touch_down() override;
  void on_touch_up() override;

 private:
  void read_rest();
  bool read_ = false;
};

}  // namespace mandate
