// The statistic components of the in-game HUD: the four statistic bars with their monthly drift and
// downfall test, the percent labels, the money label, the month label, the term-number label and the
// country-rating medal. Which object each one expects is said beside it.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// `ingame_stat_bar`: one per statistic, on a direct child of the statistic's group; the group's NAME
// decides the statistic: "0_money" (barnum 0), "1_popularity" (1), "2_power" (2), "3_diplomacy" (3).
// On the three 0..100 groups the object is the bar picture itself (a Sprite 2.15 units wide at
// scale 1, placed at its full-bar centre; it is scaled and shifted so it grows from a fixed left end).
// On "0_money" it may sit on any child other than child 1 (there is no bar to draw); the money label's
// object is fine. The month end finds the popularity, power and diplomacy bars under the first, second
// and third child of the OK button's `_state1`, and the money bar under `_state2` (the "0_money"
// group itself or an object that contains it).
class ingame_stat_bar final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_stat_bar")

  int barnum = 0;
  float x = 0.0f;  // resting position, read when created
  float y = 0.0f;
  float scalex = 0.0f;  // the value drawn
  float rannum = 0.0f;  // random part of this month's drift
  int rewardMul = 1;    // multiplier of the result application
  // The result popup "2_result" (found in the scene when left unset) and the result objects of the
  // document, random and self-initiated events (the callers hand their values over directly).
  engine::Object* _result = nullptr;
  engine::Object* _document = nullptr;
  engine::Object* _event_ran = nullptr;
  engine::Object* _event_self = nullptr;

  void awake() override;
  void start() override;

  // The minigame result of this bar's statistic (the month end).
  void resulttrans();
  // A document's value `rannum` for this statistic (leader 4 doubles it one time in ten).
  void documenttrans(float document_rannum);
  // A random event's `statnum` (0..100 bars only).
  void rantrans(float statnum);
  // A self-initiated event's `result_num` (0..100 bars only).
  void selftrans(float result_num);
  // The paid resurrection: money + 1000, or the statistic + 20.
  void resurrectionTrans();

  // Draws the 0..100 bar for the value of its statistic in the record.
  void draw();

 private:
  engine::Sequence drift();
  engine::Sequence redraw_later();
  engine::Sequence store_document_money();
  void apply_event_change(float change);
  void downfall_test();

  int document_money_ = 0;  // the money a document result leads to, stored a frame later
};

// `ingame_stat_percent`: the percent label of a 0..100 statistic, on a Label object whose parent is
// "1_popularity", "2_power" or "3_diplomacy"; the parent's FOURTH child (index 3) must be the group's
// change arrow (`ingame_arrow`).
class ingame_stat_percent final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_stat_percent")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  int stat_num = 0;                   // 0 popularity, 1 power, 2 diplomacy (from the parent's name)
  float percent = 0.0f;
  float oldpercent = -1.0f;

  void awake() override;
  void start() override;

 private:
  engine::Sequence watch();
};

// `ingame_money`: the money label, on a Label object inside the "0_money" group; the group's SECOND
// child (index 1) must be the money change arrow (`ingame_arrow`). It stores every change of `money`.
class ingame_money final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_money")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  int oldmoney = 0;
  int tempmoney = 0;  // the new money handed over by an event

  void awake() override;
  void update() override;

  // An event's money change: `tempmoney` becomes the money, stored, with its arrow.
  void temptrans();

 private:
  engine::Sequence apply_tempmoney();
  void show_arrow(bool up);
};

// `ingame_month`: the month label, on a Label object anywhere in the HUD. The result popup's OK button
// (`ingame_balloon_x` in "2_result") must point its `_month` at this object. Creating it also installs
// the month end behind that OK button.
class ingame_month final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_month")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  int month = 0;

  void awake() override;

  // The month end's last step: month + 1, stored and shown, new music pitch and season, achievement.
  void advance();
  void show();

 private:
  engine::Sequence month_achievement_later();
};

// `ingame_reelection`: the term-number label, on a Label object anywhere in the HUD.
class ingame_reelection final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_reelection")

  engine::Label* textmesh = nullptr;  // the object's own label when left unset
  int election = 0;

  void awake() override;
};

// `ingame_medal`: the country-rating medal, on a Sprite object anywhere in the HUD.
class ingame_medal final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_medal")

  engine::Sprite* spriteRenderer = nullptr;  // the object's own sprite when left unset
  std::array<std::string, 9> medal = {"medals/medal_0", "medals/medal_1", "medals/medal_2",
                                      "medals/medal_3", "medals/medal_4", "medals/medal_5",
                                      "medals/medal_6", "medals/medal_7", "medals/medal_8"};
  int sum = 0;
  int tum = 20;  // width of a rating step
  int medalnum = 0;

  void awake() override;
};

}  // namespace mandate
