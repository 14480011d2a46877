// `press_feel`: the give of a minigame button under the finger, a few frames of squeeze and spring-back.
#pragma once

#include "engine/sequence.hpp"

namespace engine {
class Object;
}

namespace mandate {

// Scales `button` through a short squeeze and back to 1, one step a frame (also while paused).
engine::Sequence press_feel(engine::Object& button);

}  // namespace mandate
