// `appoint_loading_image`: the appointment picture in the current language and the load of the appointment.
#pragma once

#include <string>

#include "core/loading/loading_image.hpp"

namespace mandate {

class appoint_loading_image final : public loading_image {
 public:
  ENGINE_COMPONENT("appoint_loading_image")

  static constexpr int kSlots = 2;  // 0 Korean, 1 English

 protected:
  int choose_picture() override;
  std::string target_scene() const override;
};

}  // namespace mandate
