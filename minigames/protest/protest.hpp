// The protest minigame's pieces: the drifting crowd judged by its distance from the centre line, the
// two nudge buttons and the centre lines that show the bands.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

// The crowd's band by its distance from the centre: 0 green (a success), 1 yellow (nothing),
// 2 red (a failure). The bands are narrower for a leader who has finished a term.
int protest_band(float distance, bool cleared);

// The crowd: drifts at a random, changing speed and is judged every half second.
class Protest_people final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("Protest_people")
  engine::Object* _center = nullptr;  // holds the two centre lines
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  float speed = 0.0f;  // units a running frame
  float sign = 1.0f;   // +1 up, -1 down
  float speedupvalue = 1.0f;
  float y = 0.0f;
  int signran = 0;
  int color = 0;      // the band now
  int oldcolor = -1;  // the band last shown
  bool peoplebool = true;

  void start() override;
  void lock_input() override { peoplebool = false; }
  // A nudge by a button.
  void push(float by);

 private:
  engine::Sequence drifting();
  engine::Sequence new_drift();
  engine::Sequence speeding_up();
  engine::Sequence judging();
  void draw_sign();
  void paint(int band);
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
};

// An up or a down button: each press moves the crowd by 0.15. It has no lock: after time over it
// still moves the crowd, but nothing is judged any more.
class Protest_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("Protest_button")
  engine::Object* _people = nullptr;
  int sign = 1;

  void awake() override;
  void on_touch_down() override;

 private:
  engine::SequenceHandle feel_;
};

// A centre line: drawn taller for the wider bands of a leader without a finished term.
class Center_line final : public engine::Component {
 public:
  ENGINE_COMPONENT("Center_line")
  float x = 0.0f;
  float tempx = 0.0f;
  bool rightbool = true;

  void start() override;
};

}  // namespace mandate
