// The gentle motion of the front-end backdrops: a bobbing title and drifting clouds.
#pragma once

#include "engine/component.hpp"

namespace mandate {

// Bobs its object up and down around where the scene placed it (in game time).
class main_title_bob final : public engine::Component {
 public:
  ENGINE_COMPONENT("main_title_bob")
  float amplitude = 0.08f;
  float period_s = 4.0f;
  void awake() override;
  void update() override;

 private:
  float base_y_ = 0.0f;
  float t_s_ = 0.0f;
};

// Drifts its object to the right and brings it back in from the left edge once it has left the screen.
class main_cloud final : public engine::Component {
 public:
  ENGINE_COMPONENT("main_cloud")
  float speed = 0.15f;  // scene units a second
  float wrap_x = 5.2f;  // beyond this on either side the cloud is off screen
  void update() override;
};

}  // namespace mandate
