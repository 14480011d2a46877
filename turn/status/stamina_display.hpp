// The stamina display of the office: "stamina  N" with the actions left, and a bar that shrinks
// towards its left end as actions are spent.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace mandate {

// Actions left this month: the whole part of `stamina` minus `using_stamina`.
int stamina_left();

// `ingame_stamina_bar`: scale (left / whole, 1, 1) and its left end fixed at x = -1.575.
class ingame_stamina_bar final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_stamina_bar")

  static constexpr float kHalfWidth = 1.575f;

  float scalex = 1.0f;

  void awake() override;
  void refresh();
};

// `ingame_stamina_text`: the prefix of the language and the actions left.
class ingame_stamina_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_stamina_text")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  std::string stamina;                // the prefix, two blanks included

  void awake() override;
  void refresh();
};

// Refreshes the label and the bar found on these objects (either may be null).
void refresh_stamina(engine::Object* text, engine::Object* bar);

}  // namespace mandate
