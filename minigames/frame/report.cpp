// The success/failure report to the frame.
#include "minigames/frame/report.hpp"

#include "engine/object.hpp"
#include "minigames/frame/judgement.hpp"
#include "minigames/frame/time_bar.hpp"

namespace mandate {

namespace {
// Gives null both for an unset link and for an object without the component, so each report skips
// that part and still does the rest.
template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}
}  // namespace

void FrameLinks::report_success() const {
  if (auto* c = component_of<Combo>(combo_shadow)) c->textselect();
  if (auto* c = component_of<Combo>(combo)) c->textselect();
  if (auto* d = component_of<Decision>(decision)) {
    // Must come before `textselect`, which picks the picture, sound and counters by this flag.
    d->perfectbool = true;
    d->textselect();
  }
}

void FrameLinks::report_failure() const {
  // Only the number is reset and the label is not redrawn; the next success shows 1.
  if (auto* c = component_of<Combo>(combo_shadow)) c->combonum = 0;
  if (auto* c = component_of<Combo>(combo)) c->combonum = 0;
  if (auto* d = component_of<Decision>(decision)) {
    d->perfectbool = false;
    d->textselect();
  }
}

void FrameLinks::timeminus() const {
  if (auto* t = component_of<MiniGameTimebar>(timebar)) t->timeminus();
}

}  // namespace mandate
