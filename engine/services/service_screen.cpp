// Building blocks of the stand-in services' own screens.
#include "engine/services/service_screen.hpp"

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"

namespace engine::service_ui {

Object& cover(Engine& engine, std::string name, float z, Color backdrop, const std::function<void(Object&)>& fill) {
  Object& root = engine.persistent_root().add_child(std::move(name));
  root.set_local_position({0.0f, 0.0f, z});
  engine.construct(root, [&](Object& r) {
    Sprite& s = r.add_component<Sprite>();
    s.size = {kScreenWidth, kScreenHeight};
    s.color = backdrop;
    // A little larger than the screen, so no edge pixel lets a touch through to the game.
    r.add_component<TouchArea>(Vec2{kScreenWidth + 0.4f, kScreenHeight + 0.4f});
    fill(r);
  });
  return root;
}

Object& box(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, int order) {
  Object& o = parent.add_child(std::move(name));
  o.set_local_position(pos);
  Sprite& s = o.add_component<Sprite>();
  s.size = size;
  s.color = color;
  s.order = order;
  return o;
}

Object& text(Object& parent, std::string name, Vec3 pos, std::string text, float font_px, Color color,
             TextAlign align) {
  Object& o = parent.add_child(std::move(name));
  o.set_local_position(pos);
  Label& l = o.add_component<Label>(std::move(text), font_px);
  l.color = color;
  l.align = align;
  return o;
}

Object& button(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, std::string caption,
               float font_px, std::shared_ptr<bool> pressed) {
  Object& o = box(parent, std::move(name), pos, size, color);
  o.add_component<TouchArea>(size);
  o.add_component<ServiceButton>(std::move(pressed));
  // The caption sits just in front of the box.
  Object& cap = text(o, "caption", {0.0f, 0.0f, -0.01f}, std::move(caption), font_px, {1, 1, 1, 1});
  cap.get_component<Label>()->bold = true;
  return o;
}

}  // namespace engine::service_ui
