// The small components of the option popup's family: the sound switch's state line and the entries of
// the game list.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace mandate {

// The "ON" / "OFF" line under the sound switch: shows the switch as it stands and follows each flip.
class option_sound_state final : public engine::Component {
 public:
  ENGINE_COMPONENT("option_sound_state")
  void start() override;
  void update() override;

 private:
  void show();
  bool shown_ = true;
  bool started_ = false;
};

// An entry of the game list (popup 15), known by its object name "games_0" to "games_2": when it first
// becomes active its child "description" shows the game's description in the current language; a
// touch opens that game's store page. Both come from the "games" settings; an entry the settings do
// not describe is reported in the log and opens nothing.
class ingame_games final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_games")
  int num = -1;             // 0..2 from the object name
  std::string store_page;   // read with the description
  void awake() override;
  void start() override;
  void on_touch_down() override;
};

}  // namespace mandate
