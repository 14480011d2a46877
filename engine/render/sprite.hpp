// A picture drawn at its object's place: picture path, colour and opacity, centred pivot.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Sprite final : public Component {
 public:
  Sprite() = default;
  explicit Sprite(std::string picture, Vec2 size = {}) : picture(std::move(picture)), size(size) {}
  ENGINE_COMPONENT("Sprite")

  std::string picture;  // path below assets/art without extension, "leaders/leader_3"; empty draws a box
  Color color{};        // tint; `color.a` is the opacity
  Vec2 size{};          // size in scene units; 0 means the picture's own size at 100 px a unit
  int order = 0;        // draw order among sprites at the same depth (higher is drawn later)
};

}  // namespace engine
