// The O/X mark of a choice and the result line that moves one statistic up or down.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

class appoint_OX final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_OX")
  engine::Sprite* spriteRenderer = nullptr;
  engine::AudioPlayer* audiosource = nullptr;
  std::array<std::string, 2> _OX = {"appoint/mark_o", "appoint/mark_x"};
  std::array<std::string, 2> _OXsound = {"sfx/correct", "sfx/wrong"};
  engine::Object* _result = nullptr;  // the result line

  void awake() override;
  // The right candidate: O, its sound, a statistic up.
  void Otrans();
  // A wrong one: X, its sound, a statistic down.
  void Xtrans();

 private:
  void show(int which);
  engine::Sequence put_away();
  engine::SequenceHandle away_;
};

// The result line, as the hearings have it: a random statistic moves by 1.0 to 3.0 (doubled for the
// leader whose trait doubles appointment rewards), is stored at once, and the line rises and fades.
class appoint_result final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_result")
  static constexpr int kDoublingLeader = 10;  // "10_Kelvathy"

  engine::Label* textmesh = nullptr;
  int statran = 0;      // 0 popularity, 1 power, 2 diplomacy
  float numran = 0.0f;  // the amount
  float y = 0.0f, tempy = 0.0f;
  float a = 0.0f;
  float R = 0.0f, G = 0.0f, B = 0.0f;

  void awake() override;
  void plus();
  void minus();

 private:
  void apply(bool up);
  engine::Sequence rise();
  engine::SequenceHandle rising_;
};

}  // namespace mandate
