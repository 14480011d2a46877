// The stamp that comes down on the competent card after a right choice and leaves its ink.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Sprite;
}  // namespace engine

namespace mandate {

class appoint_stamp final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_stamp")
  engine::AudioPlayer* audiosource = nullptr;
  engine::Sprite* spriteRenderer = nullptr;
  engine::Object* _cardmanager = nullptr;
  engine::Object* _stamped = nullptr;  // the ink mark
  engine::Object* _green = nullptr;    // the green frame
  float x = 0.0f, y = 0.0f, tempy = 0.0f;
  float a = 0.0f;

  void on_enable() override;

 private:
  engine::Sequence press();
};

}  // namespace mandate
