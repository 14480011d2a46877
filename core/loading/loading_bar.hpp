// `loading_bar`: the progress bar of the loading screens, a track with a fill that grows from the left.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Object;
}

namespace mandate {

class loading_bar final : public engine::Component {
 public:
  ENGINE_COMPONENT("loading_bar")

  // The screens write both the load progress (0 to 0.9) and the elapsed seconds into the bar; from 0 to
  // 4 the bar fills over the shortest time a loading screen is shown, so it is full when it hands over.
  float min_value = 0.0f;
  float max_value = 4.0f;
  float value = 0.0f;
  engine::Object* fill = nullptr;  // the fill sprite's object, `fill_width` units wide at full scale
  float fill_width = 0.0f;

  void set_value(float v);
  // How full the bar is drawn, 0..1.
  float fraction() const;
};

}  // namespace mandate
