// Judgement of each reported attempt: the perfect/miss sprite, the combo labels, fever and its title.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// The judgement sprite: keeps the score counters of the record and pops the perfect or miss picture.
class Decision final : public engine::Component {
 public:
  ENGINE_COMPONENT("Decision")
  engine::Object* _fever = nullptr;  // the fever effect object
  std::array<std::string, 2> sound = {"sfx/success", "sfx/failure"};
  std::string _perfect = "minigame/perfect";
  std::string _miss = "minigame/miss";
  float S = 1.0f, oldS = 1.0f;
  float R = 1.0f, G = 1.0f, B = 1.0f, A = 0.0f;
  bool perfectbool = false;  // set by the minigame before each report: true for a success

  void awake() override;
  void textselect();

 private:
  engine::Sequence pop();
  void apply();
  engine::SequenceHandle running_;
};

// A minigame whose quest line changes colour when fever starts (media manipulation's quest line).
class QuestRecolour {
 public:
  virtual ~QuestRecolour() = default;
  virtual void colortrans() = 0;
};

// The combo number and its black shadow; the label named "Combo" also switches fever on.
// `S` is in the layout's text units: 0.1 is the label drawn at its font size.
class Combo final : public engine::Component {
 public:
  ENGINE_COMPONENT("Combo")
  static constexpr float kTextUnit = 0.1f;
  engine::Object* _fever = nullptr;
  engine::Object* _fever_title = nullptr;
  float S = kTextUnit, oldS = kTextUnit;
  float R = 1.0f, G = 1.0f, B = 1.0f, A = 0.0f;
  int combonum = 0;  // the run shown
  int test = 0;      // a copy of `fever`

  void awake() override;
  void textselect();

 private:
  engine::Sequence pop();
  void apply();
  bool is_shadow() const;
  engine::SequenceHandle running_;
};

// The fever title: swells in, holds, then swells out fading; hides itself when gone.
class minigame_fever_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("minigame_fever_title")
  float S = 1.0f, oldS = 1.0f;
  float A = 0.0f;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence show();
  void apply();
  bool awake_done_ = false;
};

}  // namespace mandate
