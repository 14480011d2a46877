// A touch area: a box in the object's local units that takes presses. Size 0 makes it untouchable.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class TouchArea final : public Component {
 public:
  TouchArea() = default;
  explicit TouchArea(Vec2 size, Vec2 offset = {}) : size(size), offset(offset) {}
  ENGINE_COMPONENT("TouchArea")

  Vec2 size{};    // width and height in local units
  Vec2 offset{};  // centre of the box relative to the object's origin

  bool touchable() const { return size.x > 0.0f && size.y > 0.0f; }
};

}  // namespace engine
