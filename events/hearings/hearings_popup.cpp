// Contents of the yearly announcement popup 20: a title picture, the explanation and one OK button
// (no close: the hearing or the appointment cannot be skipped).
#include "core/labels/label_factory.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "events/hearings/hearings_popup_components.hpp"

namespace mandate {

// Turns the popup object "20_hearings" into the announcement: it removes the "x" object, blanks
// the existing title label and adds a picture, an explanation and an OK button. Picture and
// explanation get their real contents from their own components in on_enable, so one set of
// objects serves both the hearing and the appointment. If the popup object is not found, this is
// logged and nothing is changed.
void fill_hearings_popup(engine::Engine&, engine::Object& popups) {
  engine::Object* popup = popups.find_child("20_hearings");
  if (popup == nullptr) {
    engine::log_error("hearings: no popup '20_hearings'");
    return;
  }
  if (engine::Object* x = popup->find_child("x")) x->destroy();
  if (engine::Object* title = popup->find_child("title")) {
    if (auto* l = title->get_component<engine::Label>()) l->text.clear();
  }

  engine::Object& title = popup->add_child("ingame_hearings_title");
  title.set_local_position({0.0f, 1.75f, -0.05f});
  // Goes on the same object as ingame_hearings_title, which looks up this Sprite to swap its
  // picture and does nothing if there is none.
  title.add_component<engine::Sprite>("hearings/title_hearing_1", engine::Vec2{4.8f, 2.4f});
  title.add_component<ingame_hearings_title>();

  engine::Object& explain = popup->add_child("ingame_hearings_explain");
  explain.set_local_position({0.0f, -0.45f, -0.05f});
  auto& text = explain.add_component<engine::Label>("", 40.0f);
  text.color = {0.17f, 0.15f, 0.19f, 1.0f};
  text.bold = true;
  explain.add_component<ingame_hearings_explain>();

  engine::Object& ok = popup->add_child("ingame_hearings_ok");
  ok.set_local_position({0.0f, -2.45f, -0.1f});
  // One size for picture and touch area, so that the part that responds matches the part that is
  // drawn.
  constexpr engine::Vec2 kButton{2.4f, 0.88f};
  ok.add_component<engine::Sprite>("ui/button", kButton);
  ok.add_component<engine::TouchArea>(kButton);
  ok.add_component<engine::Label>("", 36.0f).bold = true;
  add_label_component(ok, "trans_ok");
  add_button_feel(ok);
  ok.add_component<ingame_hearings_ok>();
}

}  // namespace mandate
