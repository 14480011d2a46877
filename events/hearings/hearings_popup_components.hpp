// The yearly announcement popup 20: its title picture, its explanation and its OK button, all chosen
// by `S_mininum` (0 the hearing, 1 the cabinet appointment).
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace mandate {

// Picture 0/1: the hearing in Korean/English; 2/3: the appointment in Korean/English.
class ingame_hearings_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_hearings_title")
  std::array<std::string, 4> _image{"hearings/title_hearing_0", "hearings/title_hearing_1",
                                    "hearings/title_appoint_0", "hearings/title_appoint_1"};
  void on_enable() override;
};

class ingame_hearings_explain final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_hearings_explain")
  void on_enable() override;
};

// On release: the game runs again, the popup closes, and the hearing's or the appointment's loading
// screen follows.
class ingame_hearings_ok final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_hearings_ok")
  void on_touch_up() override;
};

}  // namespace mandate
