// A stamp: checks the release point, stamps the slot in turn or rejects the form.
#include "minigames/tax_up/stamp.hpp"

#include <cmath>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "minigames/frame/minigame_table.hpp"
#include "minigames/tax_up/document.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// Turns a release on one of the three stamps into a judgement on the next picture slot of the form
// in front. Which form and which slot are globals shared by the stamps, so any of them can
// continue where another left off. A matching animal inks the slot, and the third match sends the
// form off approved; a mismatch goes through the rejection that the countdown can also call.
engine::Object* front_form(engine::Object* holder) {
  return holder != nullptr ? holder->child(static_cast<std::size_t>(Global::documentnum)) : nullptr;
}
}  // namespace

void stamp::awake() {
  animalsnum = static_cast<int>(object().sibling_index());
  const engine::Vec3 p = object().world_position();
  x = p.x;
  y = p.y;
  stampbool = true;
  Global::documentnum = 0;
  Global::stampednum = 0;
}

void stamp::on_touch_down() {
  stop_sequence(thump_);
  object().set_local_scale({0.9f, 0.9f, 1.0f});
}

// The scale is restored before any early return, so an ignored release never leaves the stamp
// shrunk.
void stamp::on_touch_up() {
  object().set_local_scale({1.0f, 1.0f, 1.0f});
  mousexy = engine().input().pointer();
  // A finger that slid off the stamp before letting go does not count.
  if (!(std::abs(mousexy.x - x) < 1.1f && std::abs(mousexy.y - y) < 1.1f)) return;
  if (!stampbool) return;
  engine::Object* form = front_form(_document);
  if (form == nullptr) return;
  engine::Object* slot = form->child(static_cast<std::size_t>(Global::stampednum));
  auto* picture = slot != nullptr ? slot->get_component<stamped>() : nullptr;
  if (picture == nullptr) return;
  if (picture->animalsnum != animalsnum) {
    fail();
    return;
  }
  press(*slot);
  picture->ink();
  // Slots count 0, 1, 2, so 2 means the last one was just inked; the count restarts at 0 for the
  // next form.
  if (Global::stampednum == 2) {
    Global::stampednum = 0;
    if (engine::Object* mark = form->child(3)) {
      if (auto* m = mark->get_component<OX_0>()) m->show(true);
    }
    if (auto* d = form->get_component<document_0>()) {
      d->OX = -1;
      d->OXmove();
    }
  } else {
    Global::stampednum += 1;
  }
  // Reported for each right stamp, not once per form.
  links().report_success();
}

void stamp::press(engine::Object& slot) {
  play_sound(object(), "sfx/stamp");
  stop_sequence(thump_);
  thump_ = start_sequence(thump());
  if (_effect != nullptr) {
    const engine::Vec3 at = slot.world_position();
    // Switched off first, so that switching it on restarts a burst still showing.
    _effect->set_active(false);
    if (engine::Object* parent = _effect->parent()) {
      const engine::Vec3 base = parent->world_position();
      _effect->set_local_position({at.x - base.x, at.y - base.y, -0.3f});
    }
    _effect->set_active(true);
  }
}

engine::Sequence stamp::thump() {
  // The stamp springs back up after the press: a quick squash and stretch.
  static constexpr float kScale[] = {0.82f, 0.9f, 1.08f, 1.04f, 1.0f};
  for (float k : kScale) {
    // Width grows as height shrinks: 0.82 high gives 1.18 wide.
    object().set_local_scale({2.0f - k, k, 1.0f});
    co_await engine::next_frame();
  }
  object().set_local_scale({1.0f, 1.0f, 1.0f});
}

// Failure and time penalty are reported even when no form is found.
void stamp::fail() {
  engine::Object* form = front_form(_document);
  if (form != nullptr) {
    if (engine::Object* mark = form->child(3)) {
      if (auto* m = mark->get_component<OX_0>()) m->show(false);
    }
    if (auto* d = form->get_component<document_0>()) {
      d->OX = 1;
      d->OXmove();
    }
  }
  links().report_failure();
  stampbool = false;
  Global::stampednum = 0;
  links().timeminus();
}

}  // namespace mandate
