// `ingame_balloon_x`: the close and OK buttons inside the in-game popups, by the name of their popup.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace engine {
class Object;
}

namespace mandate {

class ingame_balloon_x final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_balloon_x")

  std::string parent_name;  // the popup the button sits in, read when created
  // Set by the random-event result once it has been applied; the result's OK waits for it.
  bool ran_bool = false;
  engine::Object* _state1 = nullptr;  // popularity, power and diplomacy bars (the month end)
  engine::Object* _state2 = nullptr;  // the money group (the month end)
  engine::Object* _month = nullptr;   // the month label (the month end)
  engine::Object* _touch = nullptr;   // the tutorial's touch object
  std::string key_ani = "key_ani";    // template of the key animation (rewarded bonuses)

  void awake() override;
  void on_touch_up() override;
};

}  // namespace mandate
