// Builders shared by the random and document event popups.
#include "events/random/event_popup_layout.hpp"

#include "core/labels/label_factory.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

namespace {

// The first component of type T in the subtree of `o`.
template <typename T>
T* find_in(engine::Object& o) {
  // The object itself is tested before its children, so the nearest match on the first matching
  // branch wins.
  if (T* c = o.get_component<T>()) return c;
  // child(i) returns null past the last child, which ends the loop without a separate count.
  for (std::size_t i = 0; engine::Object* child = o.child(i); ++i) {
    if (T* c = find_in<T>(*child)) return c;
  }
  return nullptr;
}

// Depth-first search that includes the starting object. If a name occurs more than once, the first
// one in child order is returned, so the HUD group names looked up below need to be unique under
// the root.
engine::Object* find_named(engine::Object& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (std::size_t i = 0; engine::Object* child = o.child(i); ++i) {
    if (engine::Object* found = find_named(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Object& event_label_object(engine::Object& parent, const char* name, float px, engine::Vec3 at,
                                   engine::Color color, bool bold) {
  engine::Object& o = parent.add_child(name);
  o.set_local_position(at);
  // The label starts empty; the text is left to whatever component the caller adds to the returned
  // object.
  auto& l = o.add_component<engine::Label>("", px);
  l.color = color;
  l.bold = bold;
  return o;
}

engine::Object& event_sprite(engine::Object& parent, const char* name, std::string picture, engine::Vec2 size,
                             engine::Vec3 at) {
  engine::Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(std::move(picture), size);
  return o;
}

engine::Object& event_button(engine::Object& parent, const char* name, const char* caption_component,
                             engine::Vec3 at) {
  // One size serves both the picture and the touch area, so the button reacts exactly where it is
  // drawn.
  constexpr engine::Vec2 size{2.4f, 0.88f};
  engine::Object& b = event_sprite(parent, name, "ui/button", size, at);
  b.add_component<engine::TouchArea>(size);
  auto& l = b.add_component<engine::Label>("", 36.0f);
  l.bold = true;
  l.color = kEventInk;
  add_label_component(b, caption_component);
  add_button_feel(b);
  return b;
}

void drop_default_close(engine::Object& popup) {
  // Does nothing when the popup has no "x", so a second call is harmless once the child is gone.
  if (engine::Object* x = popup.find_child("x")) x->destroy();
}

engine::Object* event_title(engine::Object& popup, float px) {
  engine::Object* t = popup.find_child("title");
  if (t == nullptr) return nullptr;
  if (auto* l = t->get_component<engine::Label>()) {
    // The old caption is cleared so that it cannot show before the popup's own component writes a
    // title.
    l->text.clear();
    l->font_px = px;
    l->color = kEventNavy;
    l->bold = true;
    l->line_spacing = 1.0f;
  }
  return t;
}

EventStatBars find_event_stat_bars(engine::Object& popups) {
  EventStatBars bars;
  // The HUD groups are not under `popups` but beside it, so the search starts one level up; a
  // parentless `popups` is searched itself.
  engine::Object* root = popups.parent() != nullptr ? popups.parent() : &popups;
  // A group that is not found leaves its pointers null, so users of the result must test them, as
  // the apply() methods of the result lines do.
  if (engine::Object* g = find_named(*root, "0_money")) {
    bars.money = find_in<ingame_stat_bar>(*g);
    bars.money_label = find_in<ingame_money>(*g);
  }
  if (engine::Object* g = find_named(*root, "1_popularity")) bars.popularity = find_in<ingame_stat_bar>(*g);
  if (engine::Object* g = find_named(*root, "2_power")) bars.power = find_in<ingame_stat_bar>(*g);
  if (engine::Object* g = find_named(*root, "3_diplomacy")) bars.diplomacy = find_in<ingame_stat_bar>(*g);
  return bars;
}

}  // namespace mandate
