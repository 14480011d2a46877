// `backbutton`: the device back key closes popups, leaves the selection and the office, and quits
// from the main menu.
#pragma once

#include "engine/component.hpp"

namespace mandate {

class backbutton final : public engine::Component {
 public:
  ENGINE_COMPONENT("backbutton")

  void update() override;

 private:
  void close_popup_in_ingame();
  bool close_unlock_dialog();
};

}  // namespace mandate
