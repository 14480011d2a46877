// Deals, the swap sequence and the opening of the cards to touch.
#include "appointment/appoint_cardmanager.hpp"

#include "appointment/appoint_card.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

namespace {
// Runs the shell game as a chain of calls spread over many frames. go deals, turn_control later
// turns the cards, mix_control sets the number of swaps, and from there mixgo and mix call each
// other until mixnum runs out and the cards accept touch. The state of a swap (_mixcard, the
// heights, speed and unit) lives in members that cardselect fills and mix uses up, so only one
// swap may run at a time. Cards change height but keep their index in _card, so ran names the
// competent card throughout a deal.
constexpr float kSwapDepth = -0.1f;
constexpr float kChoiceWidth = 6.0f, kChoiceHeight = 3.0f;
}  // namespace

void appoint_cardmanager::awake() {
  audiosource = object().get_component<engine::AudioPlayer>();
  gamenum = 0;
  for (std::size_t i = 0; i < _card.size(); ++i) _card[i] = object().child(i);
}

appoint_card* appoint_cardmanager::card(int i) const {
  engine::Object* o = _card[static_cast<std::size_t>(i)];
  return o != nullptr ? o->get_component<appoint_card>() : nullptr;
}

void appoint_cardmanager::go() {
  // gamenum is raised in mix_control, not here, so it still counts the earlier deals: 0 to 4 deal
  // again, 5 calls the banner's go.
  if (gamenum > kDeals - 1) {
    if (_gameover != nullptr) {
      if (auto* g = _gameover->get_component<gameover>()) g->go();
    }
    return;
  }
  engine::Random& r = engine().random();
  ran = r.range(0, 3);
  pictureran[0] = r.range(0, kPortraits);
  do {
    pictureran[1] = r.range(0, kPortraits);
  } while (pictureran[1] == pictureran[0]);
  do {
    pictureran[2] = r.range(0, kPortraits);
  } while (pictureran[2] == pictureran[0] || pictureran[2] == pictureran[1]);
  for (int i = 0; i < 3; ++i) {
    appoint_card* c = card(i);
    if (c == nullptr) continue;
    c->kindbool = i == ran;
    c->turn();
    c->set_portrait(pictureran[static_cast<std::size_t>(i)]);
  }
}

void appoint_cardmanager::turn_control() { start_sequence(turn_later()); }

engine::Sequence appoint_cardmanager::turn_later() {
  co_await engine::seconds(2.0);
  for (int i = 0; i < 3; ++i) {
    if (appoint_card* c = card(i)) c->turn();
  }
}

void appoint_cardmanager::mix_control() {
  gamenum += 1;
  // Deal k makes 3k + r - 1 swaps, r in [10, 21).
  mixnum = 3 * gamenum + engine().random().range(10, 21);
  mixgo();
}

void appoint_cardmanager::mixgo() {
  // Counted down before the test: a mixnum of 13 gives 12 swaps, and the thirteenth call opens the
  // cards.
  mixnum -= 1;
  if (mixnum > 0) {
    cardselect();
    start_sequence(mix());
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (appoint_card* c = card(i)) c->set_touch(kChoiceWidth, kChoiceHeight);
  }
}

void appoint_cardmanager::cardselect() {
  engine::Random& r = engine().random();
  cardnum[0] = r.range(0, 3);
  do {
    cardnum[1] = r.range(0, 3);
  } while (cardnum[1] == cardnum[0]);
  _mixcard[0] = _card[static_cast<std::size_t>(cardnum[0])];
  _mixcard[1] = _card[static_cast<std::size_t>(cardnum[1])];
  // Heights are read from the objects, so the previous swap must already have put its cards in
  // place.
  card0y = temp0y = _mixcard[0]->local_position().y;
  card1y = temp1y = _mixcard[1]->local_position().y;
  // Later deals swap faster: 31 - 4k frames a swap.
  speed = static_cast<float>(30 - 4 * gamenum);
  dis = card1y - card0y;
  unit = dis / speed;
}

engine::Sequence appoint_cardmanager::mix() {
  play_sound(object(), "sfx/card_swap");
  for (;;) {
    card0y += unit;
    card1y -= unit;
    speed -= 1.0f;
    _mixcard[0]->set_local_position({0.0f, card0y, kSwapDepth});
    _mixcard[1]->set_local_position({0.0f, card1y, kSwapDepth});
    // In deal 1 speed starts at 26 and drops below zero on step 27, one unit too far; the exact
    // heights then overwrite that.
    if (speed < 0.0f) {
      // Exactly exchanged, so no drift builds up over the many swaps.
      _mixcard[0]->set_local_position({0.0f, temp1y, kSwapDepth});
      _mixcard[1]->set_local_position({0.0f, temp0y, kSwapDepth});
      break;
    }
    co_await engine::next_frame();
  }
  co_await engine::seconds(0.1);
  // Must come last, because cardselect may refill the shared swap state in this call.
  mixgo();
}

}  // namespace mandate
