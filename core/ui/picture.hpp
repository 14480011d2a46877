// `picture`: the one-line way the scene builders put a picture of a given size on an object.
#pragma once

#include <string>

#include "engine/math.hpp"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

// Adds a Sprite of `name` (a path below assets/art) drawn `size` scene units large, untinted.
engine::Sprite& picture(engine::Object& o, const std::string& name, engine::Vec2 size);

}  // namespace mandate
