// The continue balloon of a leader with a saved term: picture, name, months served, continue or new game.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace mandate {

// "3_play" continues: a running term resumes at the loading screen with the values the card loaded,
// a fallen leader is re-elected through the inauguration. The other button starts afresh: the term
// number is deleted and the explanation panel opens.
class select_balloon_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloon_button")
  engine::Object* _story = nullptr;
  int die = 0;
  void on_touch_up() override;
};

class select_balloon_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloon_image")
  std::array<std::string, 12> _image{};
  void awake() override;
  void on_enable() override;
};

class select_balloon_name final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloon_name")
  engine::Label* textmesh = nullptr;
  void on_enable() override;
};

// "임기 " + months + "개월", or "term " + months + "month".
class select_balloon_month final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloon_month")
  engine::Label* textmesh = nullptr;
  std::string term;
  std::string month;
  void awake() override;
  void on_enable() override;
};

}  // namespace mandate
