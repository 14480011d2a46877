// The frozen intro of every minigame: the start marker, the intro balloon and its ready/go sign.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Sprite;
}

namespace mandate {

// On a minigame root: the root of the chosen minigame moves into place, any other hides, so one
// layout holding several roots serves every scene.
class minigame_start final : public engine::Component {
 public:
  ENGINE_COMPONENT("minigame_start")
  int mininum = -1;
  void awake() override;
};

// The ready/go sign, first child of the intro balloon. Turned about the vertical axis, it flips from
// ready to go and then lets the play begin.
class Readygo final : public engine::Component {
 public:
  ENGINE_COMPONENT("Readygo")
  std::string _ready = "minigame/ready";
  std::string _go = "minigame/go";
  bool splus = true;
  float frame = 0.0f;
  float rot = 0.0f;
  engine::Object* _pause = nullptr;  // the pause overlay: a pause taken during the intro holds the play

  void awake() override;
  void readygo();

 private:
  engine::Sequence sign();
  engine::SequenceHandle running_;
};

// The intro balloon: pops up from below with a small overshoot while the play is frozen, then hands
// over to the ready/go sign. Counted in frames, so it runs at time scale 0. It moves only in height
// and keeps the depth it was built at, in front of every minigame piece.
class miniballoon final : public engine::Component {
 public:
  ENGINE_COMPONENT("miniballoon")
  float y = 0.0f;
  float speed = 0.15f;
  float acc = 0.005f;
  bool plus = true;

  void awake() override;
  void start() override;
  void game_start();

 private:
  engine::Sequence descend();
  float rest_y_ = 0.0f;
  float z_ = -2.0f;
  engine::SequenceHandle running_;
};

}  // namespace mandate
