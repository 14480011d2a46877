// The shared picture helper of the scene builders.
#include "core/ui/picture.hpp"

#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

engine::Sprite& picture(engine::Object& o, const std::string& name, engine::Vec2 size) {
  return o.add_component<engine::Sprite>(name, size);  // a new sprite is untinted (white)
}

}  // namespace mandate
