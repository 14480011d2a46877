// The components of the result popup "2_result": the scored change of each statistic with its
// label, the arrows and colours of the three statistic groups, the rank picture and the three count
// labels. Which object each one expects is said beside it.
//
// Expected children of "2_result" (by NAME, in any order): the groups "3_money", "4_popularity",
// "5_power", "6_diplomacy", the count labels "0_perfect", "1_miss", "2_combo", and one rank picture.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

// `result_num`: the change of one statistic, computed once when the popup first shows it.
// In "3_money" it sits on the group's FIRST child (index 0); in "4_popularity", "5_power" and
// "6_diplomacy" on the group's THIRD child (index 2). Its object carries the Label that shows the
// change. The money instance also needs `_rank` pointed at the rank picture (`result_rank`).
class result_num final : public engine::Component {
 public:
  ENGINE_COMPONENT("result_num")

  engine::Label* textMesh = nullptr;  // the object's own label when left unset
  engine::Object* _rank = nullptr;    // the rank picture (money instance only)
  float maxperfect = 0.0f;            // expected successes M
  float maxcombo = 0.0f;              // M / 2
  float perfectscore = 1.0f;          // quality multiplier P
  float comboscore = 1.0f;            // run multiplier C
  // The changes; read by the statistic bars at the month end. The money instance starts from the
  // cost base m0 = 0, so a cost is a plain cost.
  int moneytrans = 0;
  float popularitytrans = 0.0f;
  float powertrans = 0.0f;
  float diplomacytrans = 0.0f;
  int ranknum = 0;  // 0 best .. 3 worst
  int winran = 0;   // the public-works draw
  bool adsSuccessBool = false;

  void start() override;

  // The change this instance holds for statistic `barnum` (0 money .. 3 diplomacy), as applied.
  float change_of(int barnum) const;
  bool computed() const { return computed_; }

 private:
  bool computed_ = false;
};

// `result_arrow`: the arrow picture in "4_popularity", "5_power" or "6_diplomacy" (any child but the
// third); it points up in blue or down in red by the minigame. Needs a Sprite on its object.
class result_arrow final : public engine::Component {
 public:
  ENGINE_COMPONENT("result_arrow")

  float R = 0.0f, G = 0.0f, B = 0.0f;        // the colour chosen
  engine::Sprite* spriteRenderer = nullptr;  // the object's own sprite when left unset

  void start() override;
};

// `result_color`: the number label of "4_popularity", "5_power" or "6_diplomacy" (the third child,
// beside `result_num`); it takes the colour of its group's arrow.
class result_color final : public engine::Component {
 public:
  ENGINE_COMPONENT("result_color")

  float R = 0.0f, G = 0.0f, B = 0.0f;
  engine::Label* textmesh = nullptr;  // the object's own label when left unset

  void start() override;
};

// `result_rank`: the rank picture, a direct child of "2_result" with a Sprite; the money instance of
// `result_num` tells it which of the four pictures to show.
class result_rank final : public engine::Component {
 public:
  ENGINE_COMPONENT("result_rank")

  engine::Sprite* spriteRenderer = nullptr;  // the object's own sprite when left unset
  std::array<std::string, 4> _image = {"ingame/rank_0", "ingame/rank_1", "ingame/rank_2", "ingame/rank_3"};
  int imagenum = 0;

  void show(int rank);
};

// `result_pmc`: one of the count labels "0_perfect", "1_miss", "2_combo" (children of "2_result"
// with a Label); the object's name says which count it shows.
class result_pmc final : public engine::Component {
 public:
  ENGINE_COMPONENT("result_pmc")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  std::string obname;

  void start() override;
};

}  // namespace mandate
