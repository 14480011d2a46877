// Small helpers the front-end scene builders share: boxes, pictures, labels and buttons.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/render/label.hpp"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

namespace mandate::front {

// Colours of the shared palette (assets/art/palette.md).
inline constexpr engine::Color kNavy{0.204f, 0.259f, 0.420f, 1.0f};
inline constexpr engine::Color kInk{0.169f, 0.145f, 0.188f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.945f, 0.839f, 1.0f};
inline constexpr engine::Color kPaper{1.0f, 0.992f, 0.965f, 1.0f};
inline constexpr engine::Color kMaroon{0.557f, 0.231f, 0.275f, 1.0f};
inline constexpr engine::Color kTomato{0.898f, 0.325f, 0.239f, 1.0f};
inline constexpr engine::Color kGold{0.949f, 0.694f, 0.204f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A child at `pos` with a picture (empty picture: a plain box of `color`).
engine::Object& sprite(engine::Object& parent, std::string name, std::string picture, engine::Vec2 size,
                       engine::Vec3 pos, engine::Color color = kWhite);
// A child at `pos` with a text label.
engine::Object& label(engine::Object& parent, std::string name, std::string text, float font_px,
                      engine::Vec3 pos, engine::Color color = kInk, bool bold = false);
// A button face ("ui/button") with a touch area of its size, the click sound and the press effect.
engine::Object& button(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec3 pos,
                       std::string picture = "ui/button");
// Makes `o` take touches over a box of `size`.
void touchable(engine::Object& o, engine::Vec2 size);

// The whole screen, 7.2 x 12.8 scene units.
inline constexpr engine::Vec2 kScreen{7.2f, 12.8f};

}  // namespace mandate::front
