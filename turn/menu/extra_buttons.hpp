// The office's small controls: the five extra buttons that spend stamina on an event popup (the
// achievements one costs nothing), the status-point button and its count, the options button, and
// the buttons of the achievements popup.
#pragma once

#include <string_view>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace mandate {

// The extra button of an object name: "0_document" 0, "1_achieve" 1, "2_guard" 2, "3_secretary" 3,
// "4_quiz" 4; -1 for any other name.
int extra_button_of(std::string_view name);

// `active_button`: the press pauses the game; the release spends stamina and opens the popup.
class active_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("active_button")

  int obnum = -1;
  int rannum = 0;  // the last guard or secretary draw: 1 knowledge card, 0 self-initiated event
  engine::Object* _stamina_text = nullptr;
  engine::Object* _stamina_bar = nullptr;
  engine::Object* _hand = nullptr;  // the tutorial's pointing hand

  void awake() override;
  void on_touch_down() override;
  void on_touch_up() override;

 private:
  void spend_stamina();
  void adviser(bool guard);
};

// `ingame_ap`: the count of unspent status points, redrawn whenever `point` changes.
class ingame_ap final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_ap")

  engine::Label* textMesh = nullptr;  // taken from the object when left unset
  int ap = 0;
  int oldap = -1;

  void awake() override;
  void update() override;
};

// `ingame_ap_open`: the status-point button opens the status popup once the tutorial is finished.
class ingame_ap_open final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_ap_open")
  void on_touch_down() override;
};

// `ingame_option`: the options button opens the options popup.
class ingame_option final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_option")
  void on_touch_down() override;
};

// `ingame_GP_button`: in the achievements popup, "leaderboard" shows the leaderboard and any other
// button the achievement list.
class ingame_GP_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_GP_button")
  void on_touch_up() override;
};

}  // namespace mandate
