// The leader cards of the selection: the card itself (`select`) and its parts showing the saved progress.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// Child positions of a card that other parts of the scene rely on.
inline constexpr int kCardLockChild = 7;

// On each card. The card's position among the first twelve children of its row is its leader.
// Touch-down makes it the current leader; the release opens the continue balloon for an unlocked
// leader with a saved term (after loading that term into the record), else the explanation panel.
class select final : public engine::Component {
 public:
  ENGINE_COMPONENT("select")

  engine::Sprite* spriteRenderer = nullptr;
  int childnum = 0;

  void awake() override;
  void on_touch_down() override;
  void on_touch_up() override;
};

// The clear badge: hidden without a clear level, else `_badge`[level].
class select_badge final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_badge")
  int num = 0;
  std::array<std::string, 4> _badge{"", "badges/clear_1", "badges/clear_2", "badges/clear_3"};
  void awake() override;
};

// The country rating medal of the saved statistics.
class select_medal final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_medal")
  int num = 0;
  std::array<std::string, 9> medal{"medals/medal_0", "medals/medal_1", "medals/medal_2",
                                   "medals/medal_3", "medals/medal_4", "medals/medal_5",
                                   "medals/medal_6", "medals/medal_7", "medals/medal_8"};
  int sum = 0;
  int tum = 20;  // width of a medal band in rating points
  int medalnum = 0;
  void awake() override;
};

// Months of the saved term.
class select_month final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_month")
  int num = 0;
  engine::Label* textmesh = nullptr;
  void awake() override;
};

// The name the player gave the leader.
class select_name final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_name")
  int num = 0;
  engine::Label* textmesh = nullptr;
  void awake() override;
};

}  // namespace mandate
