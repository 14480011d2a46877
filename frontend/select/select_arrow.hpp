// Paging the leader cards (two pages of six), the page label, and the key count of the selection.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

#include <string>

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

// The page label: "1 / 2" or "2 / 2".
class select_arrow_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_arrow_text")
  engine::Label* textmesh = nullptr;
  void awake() override;
  // Writes the label of page `num` (0 or 1).
  void trans(int num);
};

// The two arrows: "arrow_left" turns back to page 0, any other name forward to page 1. The row of
// cards slides 0.6 units a frame until it has moved exactly one page (7.2 units).
class select_arrow final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_arrow")

  static constexpr float kPageWidth = 7.2f;
  static constexpr float kStep = 0.6f;
  static constexpr float kRowY = -0.35f;
  static constexpr float kRowZ = -0.1f;

  engine::Object* _character = nullptr;  // the row of all cards
  select_arrow* _twins = nullptr;        // the other arrow
  select_arrow_text* _text = nullptr;    // the page label
  int page = 0;
  std::string obname;
  float x = 0.0f;
  float tempx = 0.0f;

  void awake() override;
  void update() override;
  void on_touch_down() override;

 private:
  engine::Sequence slide(float direction);
  engine::Sprite* sprite_ = nullptr;
  float page_origin_ = 0.0f;
};

// The number of keys owned, rewritten whenever it changes.
class select_key final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_key")
  engine::Label* textmesh = nullptr;
  int key = 0;
  int oldkey = -1;
  void awake() override;
  void update() override;
};

}  // namespace mandate
