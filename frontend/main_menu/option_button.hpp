// The buttons of the in-game option popup: sound switch, review, game list and credits.
#pragma once

#include "engine/component.hpp"

namespace mandate {

// Known by its object name: "0_sound" flips the sound switch (its child 2, the knob, stands in front
// at z -0.02 when the sound is off and behind at z 0.02 when it is on; the switch is not stored, so
// every start of the program begins with sound on), "1_review" opens the store page, "2_games" and
// "3_credits" open the game list (popup 15) and the credits (popup 16).
class option_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("option_button")
  int num = -1;  // 0..3 in the order above, from the object name
  void awake() override;
  void on_touch_up() override;

 private:
  void place_knob();
};

}  // namespace mandate
