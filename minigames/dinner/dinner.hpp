// The state dinner's pieces: the row of four dishes gliding past the leader, the O and X answer buttons
// and the leader who eats or cries.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class PictureAnimator;

// Where the dishes stand, from the entry on the right (0) to the exit on the left (4); the leader
// eats from place 2.
inline constexpr std::array<engine::Vec2, 5> kDinnerPlaces = {
    {{5.4f, -2.5f}, {2.8f, -1.3f}, {0.0f, -0.5f}, {-2.8f, -1.3f}, {-5.4f, -2.5f}}};
inline constexpr float kDishDepth = -1.5f;
inline constexpr int kFoodKinds = 16;  // even: a food; the odd number after it: what is left of it

// The picture of food kind `k`.
std::string food_picture(int k);

// One dish of the row.
class food final : public engine::Component {
 public:
  ENGINE_COMPONENT("food")
  std::array<std::string, kFoodKinds> foodkind{};
  std::array<engine::Vec2, 5> pos{};
  engine::Vec2 startpos{};
  engine::Vec2 endpos{};
  double disx = 0.0;
  double disy = 0.0;
  double distance = 0.0;
  double moves = 0.0;  // steps left in the glide
  double speed = 0.3;  // units a step
  double xunits = 0.0;
  double yunits = 0.0;
  int state = 0;    // the place the dish stands at or is heading for
  int foodnum = 0;  // 0..15

  void awake() override;
  // Moves on one place; from place 4 the dish comes back at place 0 with a new food.
  void move();
  // Shows food kind `k` and makes it the dish's food.
  void set_food(int k);

 private:
  engine::Sequence glide();
  double x_ = 0.0;
  double y_ = 0.0;
};

// The dish row: judges the dish in front of the leader and moves the row on.
class foodmanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("foodmanager")
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _president = nullptr;
  int foodnum = 0;   // the last answer: 0 edible, 1 not edible
  int childnum = 2;  // the dish at place 2

  void awake() override;
  // Judges the dish at place 2 against `foodnum`, then every dish moves on one place.
  void choose();

 private:
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
};

// An answer button: "O_button" answers edible, the other not edible.
class dinner_button final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("dinner_button")
  engine::Object* _foodmanager = nullptr;
  bool buttonbool = true;

  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }

 private:
  engine::Sequence press_feel();
  engine::SequenceHandle feel_;
};

// The leader at the head of the table: eats (state 2) or cries (state 1) for 0.3 s.
class dinner_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("dinner_president")
  PictureAnimator* _president = nullptr;  // the leader's look ("presidentnum") and mood ("state")
  PictureAnimator* _face = nullptr;       // the chewing or crying face drawn over the leader ("state")
  PictureAnimator* _hands = nullptr;      // the hands with knife and fork ("state")

  void awake() override;
  void eat() { act(2); }
  void cry() { act(1); }
  // The "state" parameter the animators show now.
  int state() const;

 private:
  void act(int state);
  void apply(int state);
  engine::Sequence settle();
  engine::SequenceHandle settling_;
};

}  // namespace mandate
