// The O/X quiz of popup 13 ("13_quiz"): the statement, the reward, the two answer buttons ("3_O_button"
// answers O, any other X) and the mark that shows the verdict and closes the popup after 60 frames.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Sprite;
class TouchArea;
}  // namespace engine

namespace mandate {

inline constexpr int kQuizStatements = 134;

class OX_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_explan")
  std::array<std::string, kQuizStatements> _text;
  int oxnum = 0;
  void awake() override;
  void on_enable() override;
};

class OX_quiz_reward final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_quiz_reward")
  int money = 0;
  void on_enable() override;
};

class OX_quiz_decision final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_quiz_decision")
  engine::AudioPlayer* audiosource = nullptr;  // the object's own player when left unset
  std::array<std::string, 2> sound = {"sfx/correct", "sfx/wrong"};
  std::array<std::string, 2> _OX = {"aides/mark_o", "aides/mark_x"};
  engine::Object* _touch = nullptr;  // handed to the tutorial step when the quiz ends in the tutorial
  int frame = 0;

  void awake() override;
  void on_enable() override;
  void update() override;
  // Shows O (right) or X, plays its sound and starts the closing count.
  void show(bool right);

 private:
  bool counting_ = false;
};

class OX_quiz_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_quiz_button")
  engine::TouchArea* boxcollider = nullptr;  // the object's own touch area when left unset
  OX_quiz_decision* _decision = nullptr;
  OX_quiz_reward* _reward = nullptr;
  OX_quiz_button* _other = nullptr;
  std::array<int, kQuizStatements> _oxnum{};  // 0: O is right, 1: X is right
  int oxnum = 0;                               // 0 on "3_O_button", 1 on the other
  int featureran = 0;                          // leader 3's one-in-ten double reward draw

  void awake() override;
  void on_enable() override;
  void on_touch_up() override;
  void close_touch();
};

}  // namespace mandate
