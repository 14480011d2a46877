// Puts the in-game scene "3_ingame" together: the popups, the office with its statistics, desk and
// monthly menu, the features' popup contents, the tutorial overlay, the director and the back key.
// It is the one place that sees every subsystem of the office, so it also hands the tutorial's
// pointing hand to the office's own components.
#include <string>

#include "core/director/gm.hpp"
#include "core/popup_contents.hpp"
#include "core/scenes.hpp"
#include "core/ui/backbutton.hpp"
#include "core/ui/bs.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "turn/ingame_layout.hpp"
#include "turn/menu/extra_buttons.hpp"
#include "turn/status/portrait.hpp"
#include "turn/status/status_rows.hpp"

namespace mandate {

namespace {

// The leader's portrait, the extra buttons and the status rows' plus buttons point the tutorial's hand
// at themselves while it asks for them.
void wire_tutorial_hand(engine::Object& root, engine::Object& tutorial) {
  engine::Object* hand = tutorial.find("hand_root/hand");
  if (hand == nullptr) return;
  if (engine::Object* president = root.find("leader/president")) {
    if (auto* p = president->get_component<ingame_president>()) p->_hand = hand;
  }
  if (engine::Object* extras = root.find_child("extra")) {
    for (const auto& child : extras->children()) {
      if (auto* b = child->get_component<active_button>()) b->_hand = hand;
    }
  }
  if (engine::Object* status = root.find("popup/3_status")) {
    for (const auto& row : status->children()) {
      if (engine::Object* plus = row->find_child("plus")) {
        if (auto* p = plus->get_component<ingame_status_plus>()) p->_hand = hand;
      }
    }
  }
}

}  // namespace

void build_ingame_scene(engine::Engine& e, engine::Object& root) {
  engine::Object& popups = build_ingame_popups(e, root);

  build_ingame_layout(e, root);
  build_feature_popups(e, popups);

  engine::Object& tutorial = root.add_child("tutorial");
  tutorial.set_local_position({0.0f, 0.0f, -3.0f});
  build_tutorial(e, root, tutorial);
  wire_tutorial_hand(root, tutorial);

  engine::Object& director = root.add_child("GM");
  director.add_component<engine::AudioPlayer>(GM::default_clips[0], true);
  director.add_component<bs>();
  director.add_component<GM>()._tutorial = &tutorial;

  root.add_child("backbutton").add_component<backbutton>();
}

}  // namespace mandate
