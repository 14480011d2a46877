// The front-end builders' shared helpers.
#include "frontend/main_menu/front_build.hpp"

#include "core/ui/buttonsound.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"

namespace mandate::front {

// The returned object belongs to the parent's tree, and callers such as button add further
// components to it.
engine::Object& sprite(engine::Object& parent, std::string name, std::string picture, engine::Vec2 size,
                       engine::Vec3 pos, engine::Color color) {
  engine::Object& o = parent.add_child(std::move(name));
  o.set_local_position(pos);
  auto& s = o.add_component<engine::Sprite>(std::move(picture), size);
  s.color = color;
  return o;
}

// Position, colour and weight are set here once; the text can be changed later through the Label
// component.
engine::Object& label(engine::Object& parent, std::string name, std::string text, float font_px,
                      engine::Vec3 pos, engine::Color color, bool bold) {
  engine::Object& o = parent.add_child(std::move(name));
  o.set_local_position(pos);
  auto& l = o.add_component<engine::Label>(std::move(text), font_px);
  l.color = color;
  l.bold = bold;
  return o;
}

// The touch area gets the same size as the picture, so the whole drawn button responds. No caption
// is made here; the caller adds one to the returned object.
engine::Object& button(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec3 pos,
                       std::string picture) {
  engine::Object& o = sprite(parent, std::move(name), std::move(picture), size, pos);
  touchable(o, size);
  add_button_feel(o);
  return o;
}

// Works on an object without a sprite too, as it adds only the area.
void touchable(engine::Object& o, engine::Vec2 size) { o.add_component<engine::TouchArea>(size); }

}  // namespace mandate::front
