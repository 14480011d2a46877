// The pause of a minigame: the pause button (and the back key) and the overlay with its resume countdown.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// On a child of the pause overlay: the paused picture, then a three-step countdown back into play.
class mini_pause final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_pause")
  std::array<std::string, 4> _image = {"minigame/paused", "minigame/resume_3", "minigame/resume_2",
                                       "minigame/resume_1"};
  int frame = 0;
  engine::Object* _readygo = nullptr;  // the intro balloon: while it is up, "go" starts the play

  void awake() override;
  void on_enable() override;
  void on_touch_up() override;

 private:
  engine::Sequence countdown();
  void show_image(int i);
  bool counting_ = false;
};

class mini_pausebutton final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_pausebutton")
  engine::Object* _pause = nullptr;    // the pause overlay
  engine::Object* _readygo = nullptr;  // the intro balloon
  engine::Object* _time = nullptr;     // the time bar

  void update() override;
  void on_touch_down() override;
  void on_touch_up() override;
  void pause();
};

}  // namespace mandate
