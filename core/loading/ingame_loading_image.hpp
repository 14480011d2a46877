// `ingame_loading_image`: the picture of "S_ingame_loading", drawn from the first 18 of its 30 slots, and the
// load of the in-game scene.
#pragma once

#include <string>

#include "core/loading/loading_image.hpp"

namespace mandate {

class ingame_loading_image final : public loading_image {
 public:
  ENGINE_COMPONENT("ingame_loading_image")

  static constexpr int kSlots = 30;
  static constexpr int kDrawnSlots = 18;  // only these hold pictures

  int num = 0;  // the slot drawn

 protected:
  int choose_picture() override;
  std::string target_scene() const override;
};

}  // namespace mandate
