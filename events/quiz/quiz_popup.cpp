// Contents of the quiz popup 13: the statement, the reward, the O and X buttons and the mark. The
// popup has no close button: it closes by itself once answered.
#include "core/popup_contents.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "events/quiz/quiz_components.hpp"

namespace mandate {

namespace {

using engine::Object;
using engine::Vec2;

constexpr engine::Color kInk{0.17f, 0.15f, 0.19f, 1.0f};

OX_quiz_button& answer_button(Object& popup, const char* name, const char* picture, float x) {
  Object& b = popup.add_child(name);
  b.set_local_position({x, -1.55f, -0.1f});  // inside the quiz popup's shorter panel
  b.add_component<engine::Sprite>(picture, Vec2{1.7f, 1.7f});
  b.add_component<engine::TouchArea>(Vec2{0.0f, 0.0f});
  add_button_feel(b);
  return b.add_component<OX_quiz_button>();
}

}  // namespace

void fill_quiz_popup(engine::Engine&, engine::Object& popups) {
  Object* popup = popups.find_child("13_quiz");
  if (popup == nullptr) {
    engine::log_error("quiz: no popup '13_quiz'");
    return;
  }
  if (Object* x = popup->find_child("x")) x->destroy();
  // The quiz stands lower than the other popups: a shorter panel keeps its tail above the desk's
  // stamina caption instead of cutting through it.
  if (Object* panel = popup->find_child("panel")) {
    panel->set_local_position({0.0f, 0.3f, 0.0f});
    if (auto* s = panel->get_component<engine::Sprite>()) s->size = {6.0f, 6.4f};
  }
  if (Object* title = popup->find_child("title")) {
    auto* l = title->get_component<engine::Label>();
    l->text = "O X";
    l->bold = true;
    l->font_px = 56.0f;
    // The popup has no close button, so the big title can stand clear of the panel's top edge.
    title->set_local_position({0.0f, 2.7f, -0.05f});
    l->color = {0.2f, 0.05f, 0.05f, 1.0f};
  }

  Object& explan = popup->add_child("explan");
  explan.set_local_position({0.0f, 1.3f, -0.05f});
  explan.add_component<engine::Label>("", 32.0f).color = kInk;
  explan.add_component<OX_explan>();

  Object& reward_obj = popup->add_child("reward");
  reward_obj.set_local_position({0.0f, -0.35f, -0.05f});
  auto& reward_label = reward_obj.add_component<engine::Label>("", 30.0f);
  reward_label.color = {0.64f, 0.47f, 0.09f, 1.0f};
  reward_label.bold = true;
  auto& reward = reward_obj.add_component<OX_quiz_reward>();

  Object& mark = popup->add_child("mark");
  mark.set_local_position({0.0f, 0.0f, 0.5f});
  mark.add_component<engine::Sprite>("aides/mark_o", Vec2{3.6f, 3.6f});
  mark.add_component<engine::AudioPlayer>();
  auto& decision = mark.add_component<OX_quiz_decision>();

  OX_quiz_button& o = answer_button(*popup, "3_O_button", "aides/button_o", -1.4f);
  OX_quiz_button& x = answer_button(*popup, "4_X_button", "aides/button_x", 1.4f);
  for (auto [self, other] : {std::pair{&o, &x}, std::pair{&x, &o}}) {
    self->_decision = &decision;
    self->_reward = &reward;
    self->_other = other;
  }
}

}  // namespace mandate
