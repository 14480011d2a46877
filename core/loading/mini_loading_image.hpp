// `mini_loading_image`: the picture of the chosen minigame and the load of its scene.
#pragma once

#include <string>

#include "core/loading/loading_image.hpp"

namespace mandate {

class mini_loading_image final : public loading_image {
 public:
  ENGINE_COMPONENT("mini_loading_image")

  static constexpr int kSlots = 12;

  int num = 0;           // the slot shown: `minigamenum`
  std::string mininame;  // the minigame scene to load

 protected:
  int choose_picture() override;
  std::string target_scene() const override;
};

}  // namespace mandate
