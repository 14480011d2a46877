// `hearing_loading_image`: the hearings picture in the current language and the load of the hearings.
#pragma once

#include <string>

#include "core/loading/loading_image.hpp"

namespace mandate {

class hearing_loading_image final : public loading_image {
 public:
  ENGINE_COMPONENT("hearing_loading_image")

  static constexpr int kSlots = 2;  // 0 Korean, 1 English

 protected:
  int choose_picture() override;
  std::string target_scene() const override;
};

}  // namespace mandate
