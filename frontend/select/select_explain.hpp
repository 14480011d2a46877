// The contents of the explanation panel: description, trait, the four attribute bars, the leader's picture.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// The leader's description, from assets/text/leader_descriptions.json.
class select_explain final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_explain")
  engine::Label* textmesh = nullptr;
  std::array<std::string, 12> _text;
  void awake() override;
  void on_enable() override;
};

// The leader's trait, from assets/text/leader_traits.json.
class select_feature final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_feature")
  engine::Label* textmesh = nullptr;
  std::array<std::string, 12> _text;
  void awake() override;
  void on_enable() override;
};

// One attribute bar "2_bar_0".."2_bar_3" (economic power, charm, charisma, diplomatic power): its
// length is the leader's base attribute, drawn from a left edge at x = 0.2 of its parent.
class stat_bar final : public engine::Component {
 public:
  ENGINE_COMPONENT("stat_bar")
  int obnum = 0;
  float stat = 0.0f;
  void awake() override;
  void on_enable() override;
};

// The leader's full figure on the panel. `_ani` is the picture that stands for the leader animation;
// its parameter "presidentnum" picks the leader's drawing.
class explain_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("explain_president")
  engine::Sprite* _ani = nullptr;
  void on_enable() override;
  // Sets the picture to the current leader; available to animations.
  void trans();
};

// Fills `out` from a text table of twelve rows for the current language; a table that cannot be read
// is reported in the log and leaves the texts empty.
void fill_leader_texts(std::string_view table, std::array<std::string, 12>& out);

}  // namespace mandate
