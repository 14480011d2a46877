// A card's four half-turns with what happens at their start, midpoint and end, its portrait and lines.
#include "appointment/appoint_card.hpp"

#include "appointment/appoint_cardmanager.hpp"
#include "appointment/appoint_ox.hpp"
#include "appointment/appoint_texts.hpp"
#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// Local z given to the green frame and the stamp when they are laid on a card; x and y come from
// the card.
constexpr float kMarkDepth = -1.0f;
constexpr float kBehind = 2.0f;  // the arrows' depth while the frame only shows the revealed card
const engine::Vec3 kAway = {0.0f, 0.0f, 1.0f};

// 0 face up, 1 face down, 2 revealed after the choice, 3 face down at the end of the deal.
enum Turn { kFaceUp = 0, kFaceDown = 1, kReveal = 2, kDealEnd = 3 };
}  // namespace

// Half-turns count on from the rotation the card was placed with, cut to whole degrees.
void appoint_card::awake() {
  audiosource = object().get_component<engine::AudioPlayer>();
  boxcollider = object().get_component<engine::TouchArea>();
  y = static_cast<int>(object().local_rotation().y);
}

appoint_cardmanager* appoint_card::manager() const {
  engine::Object* p = object().parent();
  return p != nullptr ? p->get_component<appoint_cardmanager>() : nullptr;
}

// Moves turnnum on before the sequence starts and hands the old number over, so a running turn
// keeps its own identity. The count wraps from 3 to 0, so each card needs exactly four turns a
// deal to stay in step with the others.
void appoint_card::turn() {
  const int which = turnnum;
  turnnum = (turnnum + 1) % 4;
  start_sequence(half_turn(which));
}

void appoint_card::set_portrait(int n) {
  if (engine::Object* p = object().child(0)) {
    if (auto* pic = p->get_component<appoint_card_picture>()) pic->transpicture(n);
  }
}

void appoint_card::show_portrait(bool on) {
  if (engine::Object* p = object().child(0)) p->set_active(on);
}

// Relies on the order of the card's children: 0 is the portrait, 1 the title, 2 the list with
// three career lines.
void appoint_card::set_ink(bool opaque) {
  const engine::Color ink{kCardInkR, kCardInkG, kCardInkB, opaque ? 1.0f : 0.0f};
  if (engine::Object* title = object().child(1)) {
    if (auto* l = title->get_component<engine::Label>()) l->color = ink;
  }
  if (engine::Object* list = object().child(2)) {
    for (std::size_t i = 0; i < 3; ++i) {
      engine::Object* line = list->child(i);
      auto* l = line != nullptr ? line->get_component<engine::Label>() : nullptr;
      if (l != nullptr) l->color = ink;
    }
  }
}

void appoint_card::set_touch(float w, float h) {
  if (boxcollider != nullptr) boxcollider->size = {w, h};
}

void appoint_card::mark_with_green() {
  if (_green == nullptr) return;
  const engine::Vec3 at = object().local_position();
  _green->set_local_position({at.x, at.y, kMarkDepth});
}

// Turns the card by 180 degrees from wherever it stands, 6 degrees a frame. Starting at 180, it
// passes the midpoint at 270 on step 15 and ends at 360 on step 30; y keeps growing from turn to
// turn. What is shown changes at the midpoint, when the card is edge on, and the follow-up for
// each kind of turn runs after the loop.
engine::Sequence appoint_card::half_turn(int which) {
  tempy = y;
  // One sound for the three cards turning together.
  if (object().name() == "card_1") play_sound(object(), "sfx/card_flip");
  // Obool is cleared here so that a right choice in one deal does not count in the next.
  if (which == kFaceUp) {
    Obool = false;
    show_portrait(false);
  } else if (which == kReveal) {
    show_portrait(false);
  }
  for (;;) {
    y += kStep;
    // Holds the angle at exactly 180 degrees past the start, so rounding cannot build up over
    // turns. Leaving before the frame wait lets the end actions run in the same frame as the last
    // step.
    if (y >= tempy + 180) {
      y = tempy + 180;
      object().set_local_rotation({0.0f, static_cast<float>(y), 0.0f});
      break;
    }
    object().set_local_rotation({0.0f, static_cast<float>(y), 0.0f});
    // An exact comparison, so kStep must divide 90. With 7 the angle would go from 84 to 91 and
    // the portrait, careers and ink would not change.
    if (y == tempy + 90) {
      if (which == kFaceUp) {
        show_portrait(true);
        // The career lines are drawn to suit kindbool, which must therefore be settled before this
        // midpoint.
        if (engine::Object* list = object().child(2)) {
          if (auto* m = list->get_component<appoint_card_careermanager>()) m->select();
        }
      } else if (which == kReveal) {
        show_portrait(true);
      } else {
        set_ink(false);
      }
    }
    co_await engine::next_frame();
  }

  switch (which) {
    case kFaceUp:
      // All three cards run this, but only the one with the competent candidate places the shared
      // frame and shows its arrows.
      if (kindbool && _green != nullptr) {
        mark_with_green();
        for (std::size_t i = 0; i < 4; ++i) {
          if (engine::Object* arrow = _green->child(i)) arrow->set_active(true);
        }
      }
      break;
    case kFaceDown:
      set_ink(true);
      // One card speaks for all three; otherwise the mixing would be started three times.
      if (object().name() == "card_0") {
        if (appoint_cardmanager* m = manager()) m->mix_control();
      }
      break;
    case kReveal:
      // The competent card is framed whether or not the player chose it, and it alone decides what
      // follows.
      if (!kindbool) break;
      mark_with_green();
      if (_green != nullptr) {
        for (std::size_t i = 0; i < 4; ++i) {
          engine::Object* arrow = _green->child(i);
          if (arrow == nullptr) continue;
          const engine::Vec3 p = arrow->local_position();
          arrow->set_local_position({p.x, p.y, kBehind});
        }
      }
      // on_touch_down sets Obool just after starting this turn, well before the end of the turn
      // reads it here. A right choice brings out the stamp; a wrong one turns the cards back by
      // itself.
      if (Obool) {
        if (_stamp != nullptr) {
          const engine::Vec3 at = object().local_position();
          _stamp->set_local_position({at.x + 0.8f, at.y + 0.8f, kMarkDepth});
          _stamp->set_active(true);
        }
      } else {
        start_sequence(after_reveal());
      }
      break;
    default:
      set_ink(true);
      // Just the competent card asks for the next deal, so it is requested once.
      if (kindbool) start_sequence(next_deal_later());
      break;
  }
}

// Started by the competent card alone, yet it turns all three, which takes each to its last turn
// of the deal.
engine::Sequence appoint_card::after_reveal() {
  // A wrong choice: one second to see where the competent candidate was.
  co_await engine::seconds(1.0);
  if (appoint_cardmanager* m = manager()) {
    for (int i = 0; i < 3; ++i) {
      if (appoint_card* c = m->card(i)) c->turn();
    }
  }
  if (_green != nullptr) _green->set_local_position(kAway);
}

engine::Sequence appoint_card::next_deal_later() {
  co_await engine::seconds(1.0);
  if (appoint_cardmanager* m = manager()) m->go();
}

// The touch areas of all three cards shrink to nothing before anything turns, so a second touch
// cannot make another choice. Then all the cards turn, not just the chosen one, and the shared
// mark shows O or X by this card's kindbool.
void appoint_card::on_touch_down() {
  if (boxcollider == nullptr || !boxcollider->touchable()) return;
  appoint_cardmanager* m = manager();
  if (m == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    if (appoint_card* c = m->card(i)) c->set_touch(0.0f, 0.0f);
  }
  for (int i = 0; i < 3; ++i) {
    if (appoint_card* c = m->card(i)) c->turn();
  }
  auto* mark = _OX != nullptr ? _OX->get_component<appoint_OX>() : nullptr;
  if (kindbool) {
    if (mark != nullptr) mark->Otrans();
    Obool = true;
  } else if (mark != nullptr) {
    mark->Xtrans();
  }
}

void appoint_card_picture::awake() {
  spriteRenderer = object().get_component<engine::Sprite>();
  for (std::size_t i = 0; i < _image.size(); ++i) _image[i] = "appoint/candidate_" + std::to_string(i);
}

// A number outside the 22 pictures is ignored and the old portrait stays.
void appoint_card_picture::transpicture(int n) {
  if (n < 0 || n >= static_cast<int>(_image.size())) return;
  picturenum = n;
  if (spriteRenderer != nullptr) spriteRenderer->picture = _image[static_cast<std::size_t>(n)];
}

// Draws three different indices by drawing again on a repeat: after 5, another 5 is thrown away
// until, say, 9 comes, and the third must differ from both. Both lists need at least three
// entries, or these loops would not end.
void appoint_card_careermanager::select() {
  engine::Object* card_object = object().parent();
  auto* card = card_object != nullptr ? card_object->get_component<appoint_card>() : nullptr;
  const bool competent = card != nullptr && card->kindbool;
  number = competent ? static_cast<int>(appoint::kPositiveCareers.size())
                     : static_cast<int>(appoint::kNegativeCareers.size());
  engine::Random& r = engine().random();
  careerran[0] = r.range(0, number);
  do {
    careerran[1] = r.range(0, number);
  } while (careerran[1] == careerran[0]);
  do {
    careerran[2] = r.range(0, number);
  } while (careerran[2] == careerran[0] || careerran[2] == careerran[1]);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Object* line = object().child(i);
    if (auto* c = line != nullptr ? line->get_component<appoint_card_career>() : nullptr) {
      c->trans(careerran[i], competent);
    }
  }
}

void appoint_card_career::awake() { textmesh = object().get_component<engine::Label>(); }

// The index is checked against the list it belongs to, as the two differ in length: 15 fits the 16
// bad lines but not the 14 good ones. One that does not fit leaves the old text.
void appoint_card_career::trans(int index, bool positive) {
  careernum = index;
  if (textmesh == nullptr || index < 0) return;
  const auto u = static_cast<std::size_t>(index);
  if (positive && u < appoint::kPositiveCareers.size()) {
    textmesh->text = appoint::kPositiveCareers[u].in(Global::language);
  } else if (!positive && u < appoint::kNegativeCareers.size()) {
    textmesh->text = appoint::kNegativeCareers[u].in(Global::language);
  }
}

}  // namespace mandate
