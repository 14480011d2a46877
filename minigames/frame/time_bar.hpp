// The time bar of a minigame: counts the frames left while the game runs at full speed and ends the play.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

class MiniGameTimebar final : public engine::Component {
 public:
  ENGINE_COMPONENT("MiniGameTimebar")
  engine::Object* _gameover = nullptr;  // the closing banner
  int time = 40;                        // the limit in seconds
  float timevalue = 0.0f;               // frames left

  void awake() override;
  void start() override;
  // Starts counting (again).
  void go();
  // A failure costs three seconds; below zero the bar ends the play on its next counting frame.
  void timeminus() { timevalue -= 180.0f; }

 private:
  engine::Sequence count();
  void draw();
  engine::SequenceHandle running_;
};

}  // namespace mandate
