// The end of a play: the time-over input lock on the minigame root and the closing banner.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// A minigame piece that takes input until the time is over. The time-over lock finds the pieces by
// the root's name and their child positions and calls this on each.
class InputLock {
 public:
  virtual ~InputLock() = default;
  // Clears the piece's input flag (`stampbool`, `buttonbool`, ...).
  virtual void lock_input() = 0;
};

// On the minigame root.
class timeover final : public engine::Component {
 public:
  ENGINE_COMPONENT("timeover")
  engine::Object* _fever = nullptr;  // the fever effect object

  void awake() override;
  // Locks the running minigame's input.
  void go();
};

// The closing banner: rises like the intro balloon, opens the result and returns to the in-game scene.
// The hearings and the appointment use it too (parent named "hearings" or "appoint"). It moves only in
// height and keeps the depth its scene built it at.
class gameover final : public engine::Component {
 public:
  ENGINE_COMPONENT("gameover")
  float y = 0.0f;
  float speed = 0.15f;
  float acc = 0.005f;
  bool plus = true;

  void awake() override;
  // Shows the banner and ends the play.
  void go();

 private:
  engine::Sequence close();
  bool yearly_scene() const;
  float rest_y_ = 0.0f;
  float z_ = -2.0f;
  engine::SequenceHandle running_;
};

}  // namespace mandate
