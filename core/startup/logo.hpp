// `logo`: chooses the language once and, after the logo has been shown, moves on to the prologue on the
// first start or to the main menu.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace mandate {

class logo final : public engine::Component {
 public:
  ENGINE_COMPONENT("logo")

  static constexpr double kShownSeconds = 2.0;

  std::string language_override;  // "ko" or "en" wins over the device's language

  void awake() override;

  // 0 for a Korean device (or "ko"), 1 for every other language (or "en").
  static int language_for(const std::string& override_tag, const std::string& device_tag);

 private:
  engine::Sequence show();
};

}  // namespace mandate
