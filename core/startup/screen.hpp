// `screen`: sets the portrait screen and the frame rate once, when the start-up scene is created.
#pragma once

#include "engine/component.hpp"

namespace mandate {

class screen final : public engine::Component {
 public:
  ENGINE_COMPONENT("screen")

  static constexpr int kWidthPx = 720;
  static constexpr int kHeightPx = 1280;
  static constexpr int kFramesPerSecond = 60;

  // A phone always runs full screen; a desktop keeps its window unless full screen was asked for.
  bool fullscreen = false;

  void awake() override;
};

}  // namespace mandate
