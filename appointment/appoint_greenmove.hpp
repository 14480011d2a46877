// The four arrows of the green frame bounce towards the competent card; the up arrow also times the mark.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

class appoint_greenmove final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_greenmove")
  static constexpr float kStep = 0.01f;  // a frame
  static constexpr float kReach = 0.2f;  // from the resting place

  engine::Object* _cardmanager = nullptr;
  float x = 0.0f, y = 0.0f;
  float tempx = 0.0f, tempy = 0.0f;
  bool flag = false;  // in the first half of a bounce

  void on_enable() override;

 private:
  engine::Sequence bounce();
  engine::Sequence frame_timer();
};

}  // namespace mandate
