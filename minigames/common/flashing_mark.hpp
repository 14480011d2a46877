// `FlashingMark`: the base of the minigames' right/wrong marks. A mark comes in front with a small pop,
// stays for a while in game time and then goes back behind the play.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace mandate {

class FlashingMark : public engine::Component {
 protected:
  // Shows `picture` at local (at, -0.5) for `seconds`, then moves it to (at, 0.5); showing it again
  // while it is up starts the time again.
  void flash(const std::string& picture, engine::Vec2 at, double seconds);

 private:
  engine::Sequence hide_later(engine::Vec2 at, double seconds);
  engine::Sequence pop();
  engine::SequenceHandle hiding_;
  engine::SequenceHandle popping_;
};

}  // namespace mandate
