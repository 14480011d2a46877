// Stamina label and bar arithmetic.
#include "turn/status/stamina_display.hpp"

#include "core/global.hpp"
#include "engine/numbers.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"

namespace mandate {

using GlobalMember::Global;

// The fraction of stamina is cut off before subtracting: 5.8 with 2 used leaves 3.
int stamina_left() { return static_cast<int>(Global::stamina) - Global::using_stamina; }

void ingame_stamina_bar::awake() { refresh(); }

void ingame_stamina_bar::refresh() {
  const int whole = static_cast<int>(Global::stamina);
  // A leader without any stamina has nothing to spend: an empty bar rather than a division by zero.
  scalex = whole > 0 ? static_cast<float>(stamina_left()) / static_cast<float>(whole) : 0.0f;
  object().set_local_scale({scalex, 1.0f, 1.0f});
  // The centre moves left as the bar shrinks. At scale 0.5 it sits at -0.7875 with a half width of
  // 0.7875, so the left end stays at -1.575.
  object().set_local_position({kHalfWidth * scalex - kHalfWidth, 0.025f, -0.01f});
}

void ingame_stamina_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  // The prefix is chosen only here; refresh reuses it, so a later language change does not reach
  // this label.
  stamina = Global::language == 0 ? "피로도  " : "stamina  ";
  refresh();
}

void ingame_stamina_text::refresh() {
  if (textmesh != nullptr) textmesh->text = stamina + engine::int_text(stamina_left());
}

// The two objects are handled independently, and one without the expected component is skipped.
void refresh_stamina(engine::Object* text, engine::Object* bar) {
  if (text != nullptr) {
    if (auto* t = text->get_component<ingame_stamina_text>()) t->refresh();
  }
  if (bar != nullptr) {
    if (auto* b = bar->get_component<ingame_stamina_bar>()) b->refresh();
  }
}

}  // namespace mandate
