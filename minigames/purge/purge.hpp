// The purge minigame's pieces: the nine defendants who show themselves as rebels or loyal followers,
// and the judge's gavel that strikes a hit rebel.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class PictureAnimator;

// What a defendant shows (the animation parameter "state").
enum DefendantState : int { kResting = 0, kLoyal = 1, kRebel = 2 };

// The gavel: struck where a rebel was hit, then fading while the game runs at full speed.
class hammer final : public engine::Component {
 public:
  ENGINE_COMPONENT("hammer")
  float x = 0.0f;
  float y = 0.0f;
  float a = 0.0f;  // alpha

  void awake() override;
  void update() override;
  // Places the gavel at (at_x, at_y) fully opaque; a new strike restarts the fade.
  void strike(float at_x, float at_y);

 private:
  void apply_alpha();
};

// One of the nine defendants: rests, then shows itself loyal or rebel for a while, shorter and
// shorter as the play goes on. A press hits it.
class defendant final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("defendant")
  PictureAnimator* _ani = nullptr;  // picks the figure's picture by "state"
  engine::Object* _timebar = nullptr;
  engine::Object* _hammer = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _effect = nullptr;
  int state = kResting;
  float timeran = 0.0f;     // seconds of the next rest
  float resisttime = 0.0f;  // seconds of the next showing
  float down = 0.0f;        // seconds taken off every duration
  bool buttonbool = true;

  void start() override;
  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }

 private:
  engine::Sequence resist();
  engine::Sequence level_up();
  void set_state(int s);
  void hit_rebel();
  void miss();
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
  bool cleared_ = false;
  engine::SequenceHandle feel_;
};

}  // namespace mandate
