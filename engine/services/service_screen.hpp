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

// How the service screens look. The game hands its own pictures and colours over at start-up, so the
// screens match it while the engine names no picture of its own; the defaults are plain boxes.
struct ServiceStyle {
  Color sheet{0.10f, 0.12f, 0.18f, 0.98f};  // over the whole screen, behind the panel
  std::string panel;                        // picture behind a screen's contents; empty: none
  std::string ribbon;                       // picture behind a screen's title; empty: none
  std::string button;                       // picture of a button; empty: a box in `button_color`
  std::string close;                        // picture of the round close button; empty: a box with an X
  std::string badge;                        // picture behind a number, such as a countdown; empty: a box
  Color title{0.92f, 0.93f, 0.96f, 1.0f};
  Color text{0.92f, 0.93f, 0.96f, 1.0f};
  Color dim{0.62f, 0.66f, 0.74f, 1.0f};
  Color accent{1.0f, 0.84f, 0.40f, 1.0f};  // values: a best score, an achievement's state
  Color row_a{0.17f, 0.20f, 0.28f, 1.0f};
  Color row_b{0.14f, 0.16f, 0.23f, 1.0f};
  Color button_color{0.28f, 0.40f, 0.68f, 1.0f};
  Color button_text{1.0f, 1.0f, 1.0f, 1.0f};
};

// The style of this engine's service screens (the defaults until one is set).
void set_style(Engine& engine, ServiceStyle style);
const ServiceStyle& style(const Engine& engine);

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

// The styled pieces: the panel (when the style has one), the title on its ribbon, a button with its
// caption and the round close button.
void panel(Object& parent, const ServiceStyle& style, Vec3 pos, Vec2 size);
Object& title(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos, std::string text,
              float font_px);
Object& styled_button(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos, Vec2 size,
                      std::string caption, float font_px, std::shared_ptr<bool> pressed);
Object& close_button(Object& parent, const ServiceStyle& style, std::string name, Vec3 pos,
                     std::shared_ptr<bool> pressed);

// Takes (and clears) a button's flag.
inline bool take(const std::shared_ptr<bool>& flag) {
  if (!flag || !*flag) return false;
  *flag = false;
  return true;
}

}  // namespace service_ui
}  // namespace engine
