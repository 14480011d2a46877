// The components of the rewarded bonuses: the invest button and popup 17, the review prompt's accept
// button, and the key animation.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// `ingame_invest_button`: the invest button of the office; opens popup 17 once the tutorial is done and
// while this month's investment is still available.
class ingame_invest_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_invest_button")
  void on_touch_up() override;
};

// `ingame_invest`: the watch button inside popup 17. A finished video invests: money + 100..300
// (leader 11: 200..600), a status point, the view counted, the popup closed, the investment count and
// its achievement tier.
class ingame_invest final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_invest")

  std::string key_ani = "key_ani";
  int coinnum = 0;   // the money after the investment
  int ran_money = 0; // the money gained
  int tempnum = 0;   // the new investment count

  void on_touch_up() override;
  // The investment itself, once the video has been watched to the end.
  void invest();
};

// `ingame_invest_effect`: the terms of the investment and the videos counted towards the next key,
// read each time the popup opens.
class ingame_invest_effect final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_invest_effect")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  void on_enable() override;
};

// `ingame_review`: the accept button of the review prompt: a key, the store page, the popup closed and
// the key animation.
class ingame_review final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_review")

  std::string key_ani = "key_ani";
  void on_touch_up() override;
};

// `key_ani`: on the root of the key animation; destroys the animation when its glow is done.
class key_ani final : public engine::Component {
 public:
  ENGINE_COMPONENT("key_ani")
  void finish();
};

// `ingame_key_light`: on each picture of the key animation. Each pauses the game when it starts; the
// glow "key_light" turns and brightens, holds 30 frames, resumes the game and ends the animation; the
// others (the key) fade in.
class ingame_key_light final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_key_light")

  engine::Sprite* spriteRenderer = nullptr;  // the object's own sprite when left unset
  float a = 0.0f;  // opacity
  float r = 0.0f;  // angle in degrees about the view axis

  void awake() override;
  void start() override;
  void update() override;

 private:
  int hold_ = 0;
  bool done_ = false;
};

}  // namespace mandate
