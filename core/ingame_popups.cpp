// The 21 popups of the in-game scene "3_ingame" with their backdrops, titles and close and OK buttons,
// before any feature fills them (the scene itself is put together in app/ingame_scene.cpp).
#include <string>

#include "core/popups/balloonstate.hpp"
#include "core/scenes.hpp"
#include "core/ui/buttonsound.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"

namespace mandate {

namespace {

constexpr engine::Vec2 kScreen{7.2f, 12.8f};
constexpr engine::Vec2 kPanel{6.0f, 7.0f};
constexpr engine::Vec2 kButton{2.4f, 0.88f};

engine::Object& add_popup_button(engine::Object& popup, const char* name, const char* text, engine::Vec3 at) {
  engine::Object& button = popup.add_child(name);
  button.set_local_position(at);
  button.add_component<engine::Sprite>("ui/button", kButton);
  button.add_component<engine::TouchArea>(kButton);
  auto& label = button.add_component<engine::Label>(text, 36.0f);
  label.bold = true;
  add_button_feel(button);
  button.add_component<ingame_balloon_x>();
  return button;
}

void add_close_button(engine::Object& popup) {
  engine::Object& button = popup.add_child("x");
  button.set_local_position({2.6f, 3.1f, -0.1f});
  constexpr engine::Vec2 size{0.8f, 0.8f};
  button.add_component<engine::Sprite>("ui/close_x", size);
  button.add_component<engine::TouchArea>(size);
  add_button_feel(button);
  button.add_component<ingame_balloon_x>();
}

void build_popup(engine::Object& parent, const PopupPlace& place) {
  engine::Object& popup = parent.add_child(place.name);
  popup.set_local_position({kPopupHiddenX, place.y, place.z});
  // The downfall flash covers the screen by itself and has no way out but its own end.
  if (place.number == 14) {
    popup.add_component<balloonstate>();
    return;
  }
  // The backdrop takes every touch on the screen, so nothing behind an open popup can be touched.
  engine::Object& panel = popup.add_child("panel");
  panel.add_component<engine::Sprite>("ui/panel", kPanel);
  panel.add_component<engine::TouchArea>(kScreen);
  engine::Object& title = popup.add_child("title");
  title.set_local_position({0.0f, 2.95f, -0.05f});
  // A placeholder title until the popup's contents set their own (the office clears it on the popups
  // it fills).
  title.add_component<engine::Label>(place.name, 40.0f);
  // Which buttons a popup finally carries is for its contents; each has a way out for now.
  switch (place.number) {
    case 2:
    case 11:
      add_popup_button(popup, "ok", "OK", {-1.4f, -2.6f, -0.1f});
      add_popup_button(popup, "ads", "AD", {1.4f, -2.6f, -0.1f});
      break;
    case 7:
      add_popup_button(popup, "ok", "OK", {0.0f, -2.6f, -0.1f});
      break;
    default:
      add_close_button(popup);
      break;
  }
  popup.add_component<balloonstate>();
}

}  // namespace

engine::Object& build_ingame_popups(engine::Engine&, engine::Object& root) {
  engine::Object& popups = root.add_child("popup");
  for (const PopupPlace& place : ingame_popups()) build_popup(popups, place);
  return popups;
}

}  // namespace mandate
