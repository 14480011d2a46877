// The leader in the office: the portrait that opens the status popup, the name label, the rainbow
// label and the marker that bobs while status points wait to be spent.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace mandate {

class president_animator;

// `ingame_president`: selects the leader's picture and animation through "presidentnum"; a touch
// opens the status popup.
class ingame_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_president")

  president_animator* _ani = nullptr;  // taken from the object when left unset
  engine::Object* _hand = nullptr;     // the tutorial hand

  void awake() override;
  void start() override;
  void on_touch_down() override;
};

// `ingame_name`: the name the player gave the leader, when one is stored.
class ingame_name final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_name")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset

  void awake() override;
};

// `ingame_name_color`: the label's colour runs through the rainbow, 5 of 255 a frame (306 frames a turn).
class ingame_name_color final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_name_color")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  int colornum = 0;
  float R = 255.0f;
  float G = 0.0f;
  float B = 0.0f;

  void awake() override;
  void update() override;
  // One step of the cycle, without drawing.
  void step();
};

// `ingame_point`: bobs 0.1 above and below its resting height while "point_" is above 0; at 0 it
// switches itself off until the scene is created again.
class ingame_point final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_point")

  int point = 0;
  bool upbool = true;
  float x = 0.0f;
  float y = 0.0f;
  float tempy = 0.0f;

  void awake() override;
  void update() override;
};

// One frame of a bob between rest - 0.1 and rest + 0.1 by 0.01 a frame: returns the new height and
// turns `up` at the limits.
float bob_step(float y, float rest, bool& up);

}  // namespace mandate
