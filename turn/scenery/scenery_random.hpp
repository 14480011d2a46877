// The scenery's own random draws. Clouds and sparkles are decoration: drawing them from the game's
// source would shift every later gameplay draw with the timing of a cloud, so each decoration keeps
// a source of its own, seeded from the tick and its object when it is made. Runs stay repeatable.
#pragma once

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/random.hpp"

namespace mandate {

inline engine::Random scenery_random(const engine::Component& c) {
  const auto tick = static_cast<std::uint64_t>(c.engine().clock().tick());
  return engine::Random(tick * 1000003u + c.object().id() * 7919u + 17u);
}

}  // namespace mandate
