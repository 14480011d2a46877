// The three animal stamps of the tax increase: a release on the stamp stamps the next picture slot.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class stamp final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("stamp")
  engine::Object* _document = nullptr;  // the forms holder
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _effect = nullptr;  // the ink burst shown on a stamped slot
  int animalsnum = 0;                 // 0 pig, 1 rabbit, 2 cat: the stamp's place among its siblings
  engine::Vec2 mousexy{};             // the last release point
  bool stampbool = true;              // accepts touches
  float x = 0.0f, y = 0.0f;           // resting position in the scene

  void awake() override;
  void on_touch_down() override;
  void on_touch_up() override;
  void lock_input() override { stampbool = false; }

  // Rejects the form in front (a wrong stamp, or the countdown running out).
  void fail();

 private:
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
  void press(engine::Object& slot);
  engine::Sequence thump();
  engine::SequenceHandle thump_;
};

}  // namespace mandate
