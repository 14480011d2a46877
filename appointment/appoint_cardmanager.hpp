// The dealer of the shell game: five deals of three candidate cards, the competent one hidden among them
// and swapped in pairs, faster and more often in every deal.
#pragma once

#include <array>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
}

namespace mandate {

class appoint_card;

class appoint_cardmanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_cardmanager")
  static constexpr int kDeals = 5;
  static constexpr int kPortraits = 22;

  engine::AudioPlayer* audiosource = nullptr;  // the swap sound
  engine::Object* _gameover = nullptr;         // the closing banner
  std::array<engine::Object*, 3> _card{};      // children 0 to 2
  std::array<engine::Object*, 2> _mixcard{};   // the two cards of the current swap
  int ran = 0;                                 // the competent card of the deal
  std::array<int, 3> pictureran{};             // the deal's three different portraits
  int mixnum = 0;                              // swaps left plus one
  int gamenum = 0;                             // deals started
  std::array<int, 2> cardnum{};                // the two cards being swapped
  float card0y = 0.0f, card1y = 0.0f;          // their heights now
  float temp0y = 0.0f, temp1y = 0.0f;          // and where they started
  float speed = 0.0f;                          // frames left in the swap
  float dis = 0.0f;
  float unit = 0.0f;  // height moved a frame

  void awake() override;

  // Deals the next hand, or closes the scene after the fifth.
  void go();
  // Two seconds after the competent card was marked, all three turn face down.
  void turn_control();
  // Counts the deal and starts its swaps (called by "card_0" once it is face down).
  void mix_control();
  // The next swap, or, when none is left, opens the cards to the player's touch.
  void mixgo();
  // Picks the two different cards of the next swap.
  void cardselect();

  appoint_card* card(int i) const;

 private:
  engine::Sequence turn_later();
  engine::Sequence mix();
};

}  // namespace mandate
