// Building blocks of the stand-in services' own screens: full-screen covers, boxes, labels and buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/render/label.hpp"

namespace engine {

class Engine;
class Object;

// A button of a service screen. A release only raises a shared flag that the owning service reads in
// its tick, so a button outliving its service (or the other way round) never calls into freed code.
class ServiceButton final : public Component {
 public:
  explicit ServiceButton(std::shared_ptr<bool> pressed) : pressed_(std::move(pressed)) {}
  ENGINE_COMPONENT("ServiceButton")
  void on_touch_up() override { *pressed_ = true; }

 private:
  std::shared_ptr<bool> pressed_;
};

namespace service_ui {

// The visible area of the screen in scene units.
inline constexpr float kScreenWidth = 7.2f;
inline constexpr float kScreenHeight = 12.8f;

// A root under the persistent root at world depth `z`, with a backdrop over the whole screen and a
// touch area that swallows every touch meant for what lies behind it; `fill` adds the rest. It is
// built as one activation, so parts that `fill` switches off never wait for a start of their own.
Object& cover(Engine& engine, std::string name, float z, Color backdrop, const std::function<void(Object&)>& fill);
// A plain box (a sprite without picture).
Object& box(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, int order = 0);
// A text label.
Object& text(Object& parent, std::string name, Vec3 pos, std::string text, float font_px, Color color,
             TextAlign align = TextAlign::center);
// A box with a caption and a touch area; `pressed` becomes true when it is released.
Object& button(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, std::string caption,
               float font_px, std::shared_ptr<bool> pressed);

// Takes (and clears) a button's flag.
inline bool take(const std::shared_ptr<bool>& flag) {
  if (!flag || !*flag) return false;
  *flag = false;
  return true;
}

}  // namespace service_ui
}  // namespace engine
