// The two panels of the selection and how they follow the popup number: the explanation panel
// "2_explain" (popup 1) and the continue balloon "4_select_balloon" (popup 2).
#pragma once

#include <string>

#include "engine/component.hpp"

namespace mandate {

// Child positions of the explanation panel that other components rely on.
inline constexpr int kExplainNamingChild = 2;
inline constexpr int kExplainStartChild = 4;
inline constexpr int kExplainOpenDialogChild = 7;
inline constexpr int kExplainToggledChildren = 9;
inline constexpr int kBalloonToggledChildren = 3;

// The scene's popup controller: no panel is open when the selection is created.
class select_popup final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_popup")
  void awake() override;
};

// On both panels; acts only when the popup number changes.
class select_balloonstate final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloonstate")
  int state = 0;
  int oldstate = -2;
  std::string obname;
  void awake() override;
  void update() override;
};

// The close button of the explanation panel.
class explain_x final : public engine::Component {
 public:
  ENGINE_COMPONENT("explain_x")
  void on_touch_up() override;
};

}  // namespace mandate
