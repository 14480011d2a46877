// The components of the random event popup "4_event_ran" (question, cost, related policies, answer
// buttons, bobbing picture) and of its result popup "7_event_ran_result" (title, money line,
// statistic line). Each reads the event drawn when popup 4 opened from the `balloonstate` of
// "4_event_ran", and does its work each time its popup opens (on_enable).
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

class ingame_balloon_x;
class ingame_money;
class ingame_stat_bar;

// The object "4_event_ran" seen from anywhere in the scene's popups, or nullptr.
engine::Object* find_event_ran(engine::Object& from);
// Its drawn event index (0 when the popup is missing).
int current_random_event(engine::Object& from);

// Popup 4, on the "title" label: the event's title.
class event_ran_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_title")
  std::array<std::string, 23> _title;
  void awake() override;
  void on_enable() override;
};

// Popup 4, on a label: the event's explanation.
class event_ani_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ani_explan")
  std::array<std::string, 23> _explan;
  void awake() override;
  void on_enable() override;
};

// Popups 4 and 7, on a sprite: the event's picture.
class event_ran_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_image")
  std::array<std::string, 23> _image;
  void awake() override;
  void on_enable() override;
};

// Popup 4, on a label: draws the cost (200..500, more from month 30) and shows "Cost300".
class event_ran_cost final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_cost")
  int cost = 0;
  std::string costname;
  void on_enable() override;
};

// Popup 4, on the label that is child 0 of "1_Add_effect_0" or "2_Add_effect_1" (child 1 is the
// mark): one related policy, grey at +0%, turned green with its effect when adopted.
class event_ran_add final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_add")
  engine::Object* _event_ran = nullptr;
  std::array<std::string, 33> _effect;
  std::array<std::string, 2> effecttext;  // " / effect +" and "%"
  int frame = 0;
  int num = 0;  // 0 on "1_Add_effect_0", 1 on the other line
  int effectnum_0 = 0;
  int effectnum_1 = 0;
  int effectnum = 0;  // the effect of this line's policy, in percent
  bool plusbool = true;
  float s = 0.025f;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence highlight();
  void set_scale();
  int policy() const { return num == 0 ? effectnum_0 : effectnum_1; }
  engine::SequenceHandle running_;
};

// Popup 4, the answer buttons: "5_yes" (yes) and "6_no". Counts disasters and the Olympics, then
// opens the result.
class event_ran_ox final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_ox")
  bool yesbool = false;
  int tempnum = 0;
  bool disaster = false;
  bool manmade_disaster = false;
  int eventnum = 0;
  void awake() override;
  void on_touch_up() override;
};

// Popup 4, the bobbing of the picture: up and down by 0.1 around its start height, 0.01 a frame.
class event_ani final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ani")
  float y = 0.0f;
  float tempy = 0.0f;
  bool upbool = true;
  void awake() override;
  void on_enable() override;
  void update() override;
};

// Popup 7, on the "title" label: the result title after yes or after no.
class event_ran_result_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_result_title")
  engine::Object* _event_ran = nullptr;
  std::array<std::string, 23> _yestext;
  std::array<std::string, 23> _notext;
  void awake() override;
  void on_enable() override;
};

// Popup 7, on a label: "Money -400", lowered by the policies, then paid through the money label.
class event_ran_result_effect;

class event_ran_result_cost final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_result_cost")
  event_ran_cost* _event_cost = nullptr;
  event_ran_add* _effect_0 = nullptr;
  event_ran_add* _effect_1 = nullptr;
  ingame_money* _money = nullptr;
  ingame_balloon_x* _ok = nullptr;
  event_ran_result_effect* _stat_line = nullptr;  // the other line: the OK waits for both
  bool applied = true;                            // false while this line's change is still to come
  std::string money_text;
  int frame = 0;
  float cost = 0.0f;
  int effectnum_0 = 0;
  int effectnum_1 = 0;
  bool plusbool = true;
  float s = 0.04f;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence run();
  void show();
  void apply();
  engine::Vec3 rest_{};
  engine::SequenceHandle running_;
};

// Popup 7, on a label: "popularity +5%" (green) or "diplomacy -3%" (red), changed by the policies,
// then applied through the statistic bar.
class event_ran_result_effect final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ran_result_effect")
  engine::Object* _event_ran = nullptr;
  event_ran_add* _effect_0 = nullptr;
  event_ran_add* _effect_1 = nullptr;
  ingame_stat_bar* _popularity = nullptr;
  ingame_stat_bar* _power = nullptr;
  ingame_stat_bar* _diplomacy = nullptr;
  ingame_balloon_x* _ok = nullptr;
  event_ran_result_cost* _money_line = nullptr;  // the other line: the OK waits for both
  bool applied = true;                           // false while this line's change is still to come
  std::string stat;
  int frame = 0;
  float statnum = 0.0f;
  float s = 0.04f;
  int rannum = 0;  // the event index
  int effectnum_0 = 0;
  int effectnum_1 = 0;
  bool plusbool = true;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence run();
  void show();
  void apply();
  bool yes_ = false;
  engine::Vec3 rest_{};
  engine::SequenceHandle running_;
};

}  // namespace mandate
