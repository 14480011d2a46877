// A candidate card: four half-turns a deal (face up, face down, revealed, face down), its portrait and
// its three career lines; a touch on it is the player's choice.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Sprite;
class TouchArea;
}  // namespace engine

namespace mandate {

class appoint_cardmanager;

// The card's brown ink; only its opacity changes.
inline constexpr float kCardInkR = 0.47f, kCardInkG = 0.192f, kCardInkB = 0.101f;

class appoint_card final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_card")
  static constexpr int kStep = 6;  // degrees a frame: a half-turn takes 30 frames

  engine::AudioPlayer* audiosource = nullptr;  // the turning sound
  engine::TouchArea* boxcollider = nullptr;    // where the player may touch the card
  engine::Object* _green = nullptr;            // the green frame, shared
  engine::Object* _OX = nullptr;               // the O/X mark, shared
  engine::Object* _stamp = nullptr;            // the stamp, shared
  engine::Object* _stamped = nullptr;          // the stamp's ink mark
  int y = 0;                                   // rotation about the vertical axis, degrees
  int tempy = 0;                               // the rotation the current turn started from
  bool kindbool = false;                       // holds the competent candidate
  bool Obool = false;                          // the player chose it and it is the competent one
  int turnnum = 0;                             // which of the four turns comes next

  void awake() override;
  void on_touch_down() override;

  // Starts the card's next turn.
  void turn();
  // The portrait of candidate `n` (0..21).
  void set_portrait(int n);
  // Shows the title and career lines at full opacity or makes them transparent.
  void set_ink(bool opaque);
  // Width and height of the touch area: 0 x 0 while the cards may not be chosen.
  void set_touch(float w, float h);

 private:
  appoint_cardmanager* manager() const;
  engine::Sequence half_turn(int which);
  engine::Sequence after_reveal();
  engine::Sequence next_deal_later();
  void show_portrait(bool on);
  void mark_with_green();
};

// Child 0 of a card: the candidate's portrait.
class appoint_card_picture final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_card_picture")
  engine::Sprite* spriteRenderer = nullptr;
  std::array<std::string, 22> _image{};  // "appoint/candidate_0" ...
  int picturenum = 0;

  void awake() override;
  void transpicture(int n);
};

// Child 2 of a card: draws three different lines from the good list (competent) or the bad one.
class appoint_card_careermanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_card_careermanager")
  std::array<int, 3> careerran{};
  int number = 0;  // size of the list the lines are drawn from: 14 good, 16 bad

  void select();
};

// A career line, child 0 to 2 of the career list.
class appoint_card_career final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_card_career")
  engine::Label* textmesh = nullptr;
  int careernum = 0;

  void awake() override;
  // Shows good line `index` or bad line `index` in the current language.
  void trans(int index, bool positive);
};

}  // namespace mandate
