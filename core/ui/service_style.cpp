// The service screens in the game's panel style, with colours from the art palette.
#include "core/ui/service_style.hpp"

#include "engine/engine.hpp"

namespace mandate {

engine::service_ui::ServiceStyle service_style() {
  engine::service_ui::ServiceStyle s;
  s.sheet = {0.13f, 0.12f, 0.16f, 0.55f};  // the shade behind every panel of the game
  s.panel = "ui/panel";
  s.ribbon = "ui/ribbon";
  s.button = "ui/button";
  s.close = "ui/close_x";
  s.badge = "ui/badge";
  s.title = {1.0f, 1.0f, 1.0f, 1.0f};
  s.text = {0.204f, 0.259f, 0.420f, 1.0f};    // navy
  s.dim = {0.431f, 0.463f, 0.510f, 1.0f};     // stone's outline
  s.accent = {0.239f, 0.545f, 0.353f, 1.0f};  // green: a best score, an unlocked achievement
  s.row_a = {1.0f, 0.992f, 0.965f, 1.0f};     // paper
  s.row_b = {0.839f, 0.749f, 0.580f, 0.3f};   // cream's outline, light
  s.button_text = {0.557f, 0.231f, 0.275f, 1.0f};
  return s;
}

void install_service_style(engine::Engine& engine) { engine::service_ui::set_style(engine, service_style()); }

}  // namespace mandate
