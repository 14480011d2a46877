// The ability rows of the status popup: each row's value label and its plus button, which spends
// one status point on that ability.
#pragma once

#include <string_view>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace mandate {

// The ability of a row object name: "0_economic_power" 0, "1_charm" 1, "2_charisma" 2,
// "3_diplomatic_power" 3, "4_stamina" 4, "5_luck" 5; -1 for any other name.
int ability_of_row(std::string_view row_name);
inline constexpr int kStaminaAbility = 4;

// The record's value of an ability, as the row shows it.
float ability_value(int statusnum);

// `ingame_status_num`: the value label of one ability row (its parent is the row).
class ingame_status_num final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_status_num")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  float status = 0.0f;
  int statusnum = -1;
  engine::Object* _stamina_text = nullptr;
  engine::Object* _stamina_bar = nullptr;

  void awake() override;
  void start() override;
  // One point spent on this row: the value rises, the record takes it and it is stored.
  void raise();

 private:
  void show();
  bool read_ = false;
};

// `ingame_status_plus`: the plus button of a row; the row's value label is the third child of the
// button's parent.
class ingame_status_plus final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_status_plus")

  engine::Object* _hand = nullptr;  // the tutorial's pointing hand
  int statusnum = -1;

  void awake() override;
  void on_touch_up() override;
};

}  // namespace mandate
