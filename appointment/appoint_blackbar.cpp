// The intro bar and its title fading in and out together before the first deal.
#include "appointment/appoint_blackbar.hpp"

#include "appointment/appoint_cardmanager.hpp"
#include "appointment/appoint_texts.hpp"
#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// Up past 1, two seconds, down below 0; `paint` shows each step.
template <class Paint>
engine::Sequence fade_in_and_out(float& a, Paint paint) {
  a = 0.0f;
  // Each step is painted before the limit is tested, so the climb ends with a step just above 1
  // after about 100 frames. The way down ends just below 0, where the painted value is held at 0.
  for (;;) {
    a += kIntroFade;
    paint(a);
    if (a > 1.0f) break;
    co_await engine::next_frame();
  }
  co_await engine::seconds(2.0);
  for (;;) {
    a -= kIntroFade;
    paint(a < 0.0f ? 0.0f : a);
    if (a < 0.0f) break;
    co_await engine::next_frame();
  }
}
}  // namespace

void appoint_blackbar::awake() {
  spriteRenderer = object().get_component<engine::Sprite>();
  if (spriteRenderer != nullptr) spriteRenderer->color = {1.0f, 1.0f, 1.0f, 0.0f};
  start_sequence(fade());
}

// Only the bar calls go() when its fade ends; the title, running the same fade, just hides itself.
// A second call there would ask for the first deal twice.
engine::Sequence appoint_blackbar::fade() {
  engine::Sprite* s = spriteRenderer;
  co_await fade_in_and_out(a, [s](float v) {
    if (s != nullptr) s->color = {1.0f, 1.0f, 1.0f, v};
  });
  object().set_active(false);
  if (_card != nullptr) {
    if (auto* m = _card->get_component<appoint_cardmanager>()) m->go();
  }
}

// The title is chosen once, from the month and language at this moment, and starts transparent so
// that it cannot show before the fade.
void appoint_blackbar_text::awake() {
  textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr) {
    textmesh->text = appoint::intro_title(Global::month, Global::language);
    textmesh->color = {1.0f, 1.0f, 1.0f, 0.0f};
  }
  start_sequence(fade());
}

engine::Sequence appoint_blackbar_text::fade() {
  engine::Label* l = textmesh;
  co_await fade_in_and_out(a, [l](float v) {
    if (l != nullptr) l->color = {1.0f, 1.0f, 1.0f, v};
  });
  object().set_active(false);
}

}  // namespace mandate
