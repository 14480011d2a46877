// Unlocking a leader with one key: the dialog's "yes" and "no", and a one-touch unlock button.
#pragma once

#include <array>

#include "engine/component.hpp"

namespace engine {
class Object;
class Sprite;
class TouchArea;
}  // namespace engine

namespace mandate {

// Spends one key on the current leader when one is owned: "key" - 1 (never below 0), time scale 1,
// "president_lock_" + leader 1, and the card's lock mark hidden. False with no key.
bool spend_key_on_current_leader(engine::Engine& e, const std::array<engine::Object*, 12>& lock_marks);

// True unless "president_lock_" + the current leader is 1.
bool current_leader_locked(engine::Engine& e);

// On the "yes" and "no" buttons of the unlock dialog (child 7 of the explanation panel).
class select_open_answer final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_open_answer")
  std::array<engine::Object*, 12> _president{};  // the cards' lock marks, by leader
  int key = 0;
  void on_touch_up() override;
};

// A one-touch unlock: the same spending without the dialog, and the panel closes. It shows itself
// only while the current leader is locked.
class select_open final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_open")
  std::array<engine::Object*, 12> _president{};
  int key = 0;
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_touch_up() override;

 private:
  void show(bool on);
  engine::Sprite* sprite_ = nullptr;
  engine::TouchArea* area_ = nullptr;
  float area_width_ = 0.0f, area_height_ = 0.0f;
};

}  // namespace mandate
