// The dark cover over the category buttons for the first ten seconds of a month, and the pointer
// that then bobs over them.
#pragma once

#include "engine/component.hpp"

namespace mandate {

// Just after the monthly drift (10 s): the menu opens then.
inline constexpr double kMenuOpensAfter = 10.01;

// `ingame_select_black`: off at once when this month's drift is already applied, else after 10.01 s.
class ingame_select_black final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_select_black")

  void awake() override;

 private:
  engine::Sequence lift();
};

// `ingame_select_point`: hidden behind the office (depth 1) until 10.01 s have passed, then bobbing.
class ingame_select_point final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_select_point")

  float x = 0.0f;
  float y = 0.0f;
  float tempy = 0.0f;
  bool upbool = true;

  void awake() override;
  void update() override;

 private:
  engine::Sequence appear();
  bool bobbing_ = false;
};

}  // namespace mandate
