// Forms, picture slots, marks and the cleared-leader countdown of the tax increase.
#include "minigames/tax_up/document.hpp"

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"
#include "minigames/tax_up/stamp.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// Opens or closes the stamps under the holder together; children without a stamp are passed over.
void set_stamps_accepting(engine::Object* holder, bool on) {
  if (holder == nullptr) return;
  for (const auto& child : holder->children()) {
    if (auto* s = child->get_component<stamp>()) s->stampbool = on;
  }
}
}  // namespace

// ---- document_0 -----------------------------------------------------------------------------------

void document_0::OXmove() {
  // Closed until depart() has brought the other form forward, so no stamp is accepted while this
  // one leaves.
  set_stamps_accepting(_stamp, false);
  stop_sequence(departing_);
  departing_ = start_sequence(depart());
}

engine::Sequence document_0::depart() {
  // A short beat so the player sees the mark land before the form flies.
  co_await engine::seconds(0.2);
  Global::documentnum = Global::documentnum == 0 ? 1 : 0;
  play_sound(object(), "sfx/whoosh");
  // Counted in frames: the slide goes on even while the game is paused.
  for (;;) {
    // The sign of OX picks the side. From x = -0.15, an OX of 1 leaves on the 15th step, at 7.35;
    // an OX of -1 on the 14th, at -7.15.
    x += static_cast<float>(OX) * 0.5f;
    object().set_local_position({x, 0.2f, -0.2f});
    if (x > 7.0f || x < -7.0f) break;
    co_await engine::next_frame();
  }
  engine::Object* holder = object().parent();
  if (holder != nullptr) {
    if (engine::Object* front = holder->child(static_cast<std::size_t>(Global::documentnum))) {
      // The form named by documentnum moves to the front, and only then do the stamps accept
      // again.
      front->set_local_position({-0.15f, 0.2f, -0.2f});
    }
  }
  set_stamps_accepting(_stamp, true);
  co_await engine::seconds(0.1);
  // Back at rest one layer behind the form now in front, so its slots are renewed in the
  // background.
  object().set_local_position({-0.15f, 0.2f, -0.1f});
  // Hiding and showing the slots draws new animals; the mark goes back behind the form.
  for (std::size_t i = 0; i < 4; ++i) {
    if (engine::Object* c = object().child(i)) {
      // Switching off runs the on_disable() handlers, which grey the slots and reset the mark;
      // switching on makes stamped::on_enable() draw again.
      c->set_active(false);
      c->set_active(true);
    }
  }
  // Back to the resting x, from which the next slide counts.
  x = -0.15f;
}

// ---- stamped --------------------------------------------------------------------------------------

void stamped::grey() {
  inked_ = false;
  // Greys the hidden pictures too, because the next draw may show a different one.
  for (engine::Object* a : {_pig, _rabbit, _cat}) {
    if (a == nullptr) continue;
    if (auto* s = a->get_component<engine::Sprite>())
      s->color = {kUnstampedGrey, kUnstampedGrey, kUnstampedGrey, 1.0f};
  }
  // Also undoes a punch that was cut off partway.
  object().set_local_scale({1.0f, 1.0f, 1.0f});
}

void stamped::awake() { grey(); }

void stamped::on_enable() {
  // The name test lets one slot start the countdown on behalf of the form.
  if (_count != nullptr && object().name() == "stamp_0" && leader_cleared(engine())) _count->set_active(true);
  animalsnum = engine().random().range(0, 3);
  engine::Object* pictures[3] = {_pig, _rabbit, _cat};
  for (int i = 0; i < 3; ++i) {
    // Leaves just the drawn picture active. Its ink colour is only remembered in R, G and B here;
    // the picture stays grey until ink().
    if (pictures[i] != nullptr) pictures[i]->set_active(i == animalsnum);
  }
  const Ink& ink = kInk[static_cast<std::size_t>(animalsnum)];
  R = ink.r;
  G = ink.g;
  B = ink.b;
}

void stamped::on_disable() { grey(); }

void stamped::ink() {
  inked_ = true;
  engine::Object* pictures[3] = {_pig, _rabbit, _cat};
  // An animalsnum outside 0 to 2 falls back to the first picture, so the array is never read past
  // its ends.
  if (engine::Object* shown = pictures[animalsnum < 0 || animalsnum > 2 ? 0 : animalsnum]) {
    if (auto* s = shown->get_component<engine::Sprite>()) s->color = {R, G, B, 1.0f};
  }
  start_sequence(punch());
}

engine::Sequence stamped::punch() {
  // The picture jumps up a size and settles, as if the stamp had just left the paper.
  for (int f = 0; f <= 8; ++f) {
    const float t = static_cast<float>(f) / 8.0f;
    // Falls quickly, then eases out: 1.3 at frame 0, 1.075 at frame 4 and 1 at frame 8.
    const float k = 1.0f + 0.3f * (1.0f - t) * (1.0f - t);
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- OX_0 -----------------------------------------------------------------------------------------

void OX_0::show(bool approved) {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = approved ? _O : _X;
  object().set_local_position({0.0f, 0.0f, -0.02f});
  // The form is judged, so its countdown is hidden; the next activation counts again from the
  // first picture.
  if (_count != nullptr) _count->set_active(false);
  start_sequence(slam());
}

void OX_0::on_disable() {
  // Puts the mark behind the form again, ready for the next show().
  object().set_local_position({0.0f, 0.0f, 0.02f});
  object().set_local_scale({1.0f, 1.0f, 1.0f});
}

engine::Sequence OX_0::slam() {
  for (int f = 0; f <= 6; ++f) {
    // Starts at 1.6 and shrinks evenly, through 1.3 at frame 3, to 1 at frame 6.
    const float k = 1.0f + 0.6f * static_cast<float>(6 - f) / 6.0f;
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- document_count -------------------------------------------------------------------------------

void document_count::awake() {
  // The countdown is only for a leader who has finished a term; for others it hides itself at
  // once.
  if (!leader_cleared(engine())) object().set_active(false);
}

void document_count::on_enable() { start_sequence(count()); }

engine::Sequence document_count::count() {
  num += 1;
  // num grows with each countdown, so they get shorter: at num 1 a picture stays 0.775 s, 2.325 s
  // in all; at num 10 it is 0.55 s, 1.65 s in all.
  speed = 0.8f - 0.025f * static_cast<float>(num);
  auto* sprite = object().get_component<engine::Sprite>();
  for (std::size_t i = 0; i < 3; ++i) {
    if (sprite != nullptr) sprite->picture = _num[i];
    co_await engine::seconds(speed);
  }
  if (_stamp != nullptr) {
    // Time ran out after the third picture, which is reported through the stamp as a failure.
    if (auto* s = _stamp->get_component<stamp>()) s->fail();
  }
}

}  // namespace mandate
