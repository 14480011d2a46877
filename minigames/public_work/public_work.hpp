// The public works minigame's pieces: the dig button that drives the drill into the ground, the six
// ground layers that crumble picture by picture, and the stones that fly up from the drill.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace engine {
class Body2D;
}

namespace mandate {

// One ground layer. `state_0` is the untouched layer; pictures 1 to 5 show it dug ever deeper and 6
// leaves nothing (the layer is gone and the shaft behind shows).
class ground final : public engine::Component {
 public:
  ENGINE_COMPONENT("ground")
  std::string state_0, state_1, state_2, state_3, state_4, state_5;
  int spritenum = 0;

  void awake() override;
  void set_spritenum(int n);

 private:
  engine::Sequence tremble();
  engine::SequenceHandle trembling_;
  float rest_x_ = 0.0f;
};

// One flying stone of a burst group. The piece named "stone" hides its whole group when the group is
// made and again once the stones have faded, so that the group can burst again.
class stone final : public engine::Component {
 public:
  ENGINE_COMPONENT("stone")
  engine::Body2D* rigid = nullptr;
  engine::Object* _drill = nullptr;
  std::string _stone_0, _stone_1, _stone_2, _stone_3;
  int stoneran = 0;
  float velx = 0.0f;
  float vely = 0.0f;
  float y = 0.0f;
  float a = 1.0f;
  float rotationran = 0.0f;
  float rotationz = 0.0f;

  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;

 private:
  engine::Sequence fade_later();
  bool fading_ = false;
  bool made_ = false;  // the showing that builds the scene launches nothing
};

// The dig button (root child 5): every press digs a step and counts as a success.
class downbutton final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("downbutton")
  engine::Object* _ground = nullptr;
  engine::Object* _drill = nullptr;
  engine::Object* _rock = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  float drilly = 0.0f;
  int spritenum = 1;
  bool buttonbool = true;

  void awake() override;
  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }
  // One dig step: every fifth press crumbles the layer under the drill and sends stones flying.
  void down();

 private:
  engine::Sequence press_feel();
  engine::Sequence drill_shake();
  engine::SequenceHandle feel_;
  engine::SequenceHandle shake_;
};

// The layer and its picture dug at `n` presses, n a multiple of five from 5 to 184; layer -1 beyond.
struct DigStep {
  int layer;
  int picture;
};
DigStep dig_step(int n);

}  // namespace mandate
