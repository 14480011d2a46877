// The intro: a dark bar with the year's appointment title fades in, stays 2 seconds and fades out,
// then the first deal begins.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// The fade both pieces share: up by 0.01 a frame past 1, 2 seconds, down below 0.
inline constexpr float kIntroFade = 0.01f;

class appoint_blackbar final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_blackbar")
  engine::Sprite* spriteRenderer = nullptr;
  engine::Object* _card = nullptr;  // the card manager
  float a = 0.0f;

  void awake() override;

 private:
  engine::Sequence fade();
};

class appoint_blackbar_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_blackbar_text")
  engine::Label* textmesh = nullptr;
  float a = 0.0f;

  void awake() override;

 private:
  engine::Sequence fade();
};

}  // namespace mandate
