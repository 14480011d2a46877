// The aides' self-initiated events: popup 9 ("9_event_self_start", the operation the aide proposes)
// and popup 6 ("6_event_self", the question, the waiting animation and the outcome).
//
// Popup 6 layout the components rely on: the title label carries `event_self_title`; the chance
// lines are child 0 of "4_success" and of "5_fail", each group's child 1 being the line's mark; the
// overlay "7_black" holds the waiting animation as its child 1 and, when it has no picture of its own, its
// whitening picture as child 2.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

class ingame_stat_bar;
class ingame_money;

// Entries per aide in every string array (the bodyguard uses 8, the secretary 9).
inline constexpr int kAideEntries = 10;
using AideStrings = std::array<std::string, kAideEntries>;

inline constexpr engine::Color kSelfTitleRed{0.2f, 0.05f, 0.05f, 1.0f};
inline constexpr engine::Color kSelfLineGrey{0.6f, 0.6f, 0.6f, 1.0f};
inline constexpr engine::Color kSelfLineGreen{0.12f, 0.69f, 0.15f, 1.0f};
inline constexpr engine::Color kSelfLineRed{1.0f, 0.0f, 0.0f, 1.0f};

// Popup 9: draws the operation and shows its name (on a label).
class event_self_select final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_select")
  AideStrings guard_text;
  AideStrings secretary_text;
  void awake() override;
  void on_enable() override;
};

// Popup 9: the confirm button, on to popup 6.
class event_self_go final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_go")
  void on_touch_up() override;
};

// Popup 6: the title (the operation's name), dark red, white while the attempt runs.
class event_self_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_title")
  AideStrings guard_text;
  AideStrings secretary_text;
  void awake() override;
  void on_enable() override;
  void set_color(engine::Color c);
};

// Popup 6: the operation's picture.
class event_self_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_image")
  AideStrings guard_image;
  AideStrings secretary_image;
  void on_enable() override;
};

// Popup 6: the question, then the result sentence; draws and applies the change.
class event_self_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_explan")
  ingame_stat_bar* _popularity = nullptr;
  ingame_stat_bar* _power = nullptr;
  ingame_stat_bar* _diplomacy = nullptr;  // never changed by an aide; kept for the layout
  ingame_money* _money = nullptr;
  AideStrings guard_text, guard_success, guard_fail;
  AideStrings secretary_text, secretary_success, secretary_fail;
  AideStrings success_text, fail_text;  // the statistic words of the current aide's operations
  float result_num = 0.0f;

  void awake() override;
  void on_enable() override;
  // Draws the change of the outcome in `Global::self_success_bool`, shows and applies it.
  void result();

 private:
  std::array<int, kAideEntries> guard_up_{}, guard_down_{}, secretary_up_{}, secretary_down_{};
};

// Popup 6: a chance line; the one under "4_success" is the success line.
class event_self_sf_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_sf_text")
  AideStrings success_text, fail_text;
  std::array<std::string, 2> chance, updown;
  bool successbool = false;

  void awake() override;
  void on_enable() override;
  // Colours the line and shows its mark when it matches the outcome.
  void show_outcome(bool success);
};

// Popup 6: the overlay that whitens the popup while the attempt runs.
class event_self_black final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_black")
  void on_enable() override;
  void cover();    // opaque, in front of everything, waiting animation on
  void uncover();  // back behind at 0.7 opacity
};

// Popup 6: placement of the start control ("6_action") and of the close control.
class event_self_action final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_action")
  void on_enable() override;
  void finish();  // start control behind, close control in front
};

// Popup 6: the start button.
class event_self_start final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_start")
  event_self_title* _title = nullptr;
  event_self_black* _black = nullptr;
  void on_touch_up() override;
};

// Popup 6: the waiting text on the overlay; when it has run its 14 steps it hides itself, and its
// hiding draws the outcome.
class event_self_loading final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_self_loading")
  event_self_title* _title = nullptr;
  event_self_explan* _explan = nullptr;
  event_self_black* _black = nullptr;
  event_self_action* _action = nullptr;
  event_self_action* _result_ok = nullptr;
  event_self_sf_text* _success = nullptr;
  event_self_sf_text* _fail = nullptr;
  std::string dot;
  int frame = 0;
  int count = 0;
  int rannum = 0;
  int successnum = 3;

  void on_enable() override;
  void update() override;
  void on_disable() override;

 private:
  void outcome();
};

}  // namespace mandate
