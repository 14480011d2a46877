// Building blocks of the stand-in services' own screens.
#include "engine/services/service_screen.hpp"

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"

namespace engine::service_ui {

namespace {

// Builds the object trees of full-screen service pages: a cover hung under the persistent root,
// then boxes, labels and buttons added beneath it as sprite, label and touch components. The style
// is kept on a child of that same root, so it is found through the engine instead of a global.
// Callers fetch it with style() and pass it to the styled pieces, which leave a picture out or use
// a plain box when its name is empty. Buttons report back only by raising the shared flag they
// were given.
constexpr const char* kStyleHolder = "ServiceStyle";

// The style lives on an object that survives scene loads, so the engine context stays its only home.
class StyleHolder final : public Component {
 public:
  ENGINE_COMPONENT("ServiceStyle")
  ServiceStyle style;
};

}  // namespace

void set_style(Engine& engine, ServiceStyle s) {
  // A second call finds the same holder and replaces its whole style in place, so references
  // returned earlier by style() then read the new values.
  Object* holder = engine.persistent_root().find_child(kStyleHolder);
  if (holder == nullptr) {
    holder = &engine.persistent_root().add_child(kStyleHolder);
    holder->add_component<StyleHolder>();
  }
  holder->get_component<StyleHolder>()->style = std::move(s);
}

const ServiceStyle& style(const Engine& engine) {
  // Fallback for an engine that has no holder yet; being static, it can be returned by reference.
  static const ServiceStyle plain;
  const Object* holder = engine.persistent_root().find_child(kStyleHolder);
  const StyleHolder* h = holder != nullptr ? holder->get_component<StyleHolder>() : nullptr;
  return h != nullptr ? h->style : plain;
}

Object& cover(Engine& engine, std::string name, float z, Color backdrop,
              const std::function<void(Object&)>& fill) {
  Object& root = engine.persistent_root().add_child(std::move(name));
  root.set_local_position({0.0f, 0.0f, z});
  engine.construct(root, [&](Object& r) {
    Sprite& s = r.add_component<Sprite>();
    s.size = {kScreenWidth, kScreenHeight};
    s.color = backdrop;
    // A little larger than the screen, so no edge pixel lets a touch through to the game.
    r.add_component<TouchArea>(Vec2{kScreenWidth + 0.4f, kScreenHeight + 0.4f});
    // Runs last, when the root already has its backdrop and touch area. Smaller z is nearer, so
    // parts need a negative z to lie in front of the backdrop.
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
  // The flag must not be null: the button writes through it on release without a check.
  o.add_component<ServiceButton>(std::move(pressed));
  // The caption sits just in front of the box.
  Object& cap = text(o, "caption", {0.0f, 0.0f, -0.01f}, std::move(caption), font_px, {1, 1, 1, 1});
  cap.get_component<Label>()->bold = true;
  return o;
}

void panel(Object& parent, const ServiceStyle& style, Vec3 pos, Vec2 size) {
  if (style.panel.empty()) return;
  Object& o = parent.add_child("panel");
  o.set_local_position(pos);
  o.add_component<Sprite>(style.panel, size);
}

Object& title(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos, std::string words,
              float font_px) {
  if (!style.ribbon.empty()) {
    // The name is still needed here; it is moved away only when the title itself is built below.
    Object& ribbon = parent.add_child(name + "_ribbon");
    // A title at z -0.1 gets its ribbon at -0.09, just behind the words.
    ribbon.set_local_position({pos.x, pos.y - 0.04f, pos.z + 0.01f});
    ribbon.add_component<Sprite>(style.ribbon, Vec2{4.6f, 1.1f});
  }
  Object& o = text(parent, std::move(name), pos, std::move(words), font_px, style.title);
  o.get_component<Label>()->bold = true;
  return o;
}

Object& styled_button(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos, Vec2 size,
                      std::string caption, float font_px, std::shared_ptr<bool> pressed) {
  Object& o = button(parent, std::move(name), pos, size, style.button_color, std::move(caption), font_px,
                     std::move(pressed));
  if (!style.button.empty()) {
    Sprite* s = o.get_component<Sprite>();
    s->picture = style.button;
    s->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  // Relies on button() naming its label "caption"; the lookup result is used without a null check.
  o.find_child("caption")->get_component<Label>()->color = style.button_text;
  return o;
}

Object& close_button(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos,
                     std::shared_ptr<bool> pressed) {
  // Without a picture the caption "X" marks the button; with one there is no caption child at all.
  if (style.close.empty()) {
    return button(parent, std::move(name), pos, {0.9f, 0.9f}, {0.30f, 0.32f, 0.38f, 1.0f}, "X", 40.0f,
                  std::move(pressed));
  }
  Object& o = box(parent, std::move(name), pos, {0.9f, 0.9f}, {1.0f, 1.0f, 1.0f, 1.0f});
  o.get_component<Sprite>()->picture = style.close;
  o.add_component<TouchArea>(Vec2{0.9f, 0.9f});
  o.add_component<ServiceButton>(std::move(pressed));
  return o;
}

}  // namespace engine::service_ui
