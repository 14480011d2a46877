// `mini_loading_dot`: the dots of the minigame loading screen, one more every 20 frames, cleared after seven.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Label;
}

namespace mandate {

class mini_loading_dot final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_loading_dot")

  static constexpr int kStepFrames = 20;
  static constexpr int kMostDots = 7;

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  int state = 0;                      // dots shown

  void awake() override;

 private:
  engine::Sequence dots();
};

}  // namespace mandate
