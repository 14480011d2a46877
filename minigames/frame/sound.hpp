// The minigame's music and its one-shot effect objects.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// The background music: follows the sound setting, and plays the faster theme while fever is on.
class mini_bgm final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_bgm")
  bool bsbool = true;
  bool oldbsbool = true;

  void awake() override;
  void update() override;

 private:
  bool fever_music_ = false;
};

// A one-shot effect: each time it is shown it bursts (grows and fades over a few frames) and hides.
class mini_effect final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_effect")
  void on_enable() override;
  void die();

 private:
  engine::Sequence burst();
};

}  // namespace mandate
