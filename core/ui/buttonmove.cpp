// The button press effect: 0.8 of the resting size while held.
#include "core/ui/buttonmove.hpp"

#include "engine/object.hpp"

namespace mandate {

void buttonmove::read_rest() {
  scalex = object().local_scale().x;
  scaley = object().local_scale().y;
  read_ = true;
}

void buttonmove::start() {
  if (!read_) read_rest();
}

void buttonmove::on_touch_down() {
  // A touch can reach a button in the tick it appears, before its start.
  if (!read_) read_rest();
  object().set_local_scale({scalex * 0.8f, scaley * 0.8f, 1.0f});
}

void buttonmove::on_touch_up() {
  if (!read_) read_rest();
  object().set_local_scale({scalex, scaley, 1.0f});
}

}  // namespace mandate
