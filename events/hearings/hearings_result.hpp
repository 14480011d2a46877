// The result line of a verdict: a random statistic rises or falls by 1.0 to 3.0 points, floating up
// as it fades. Shared by the hearings and the cabinet appointment.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Label;
}

namespace mandate {

// On an object with a Label. Hides itself when created; `show` makes it appear.
class hearings_result final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearings_result")

  std::array<std::string, 3> _text;  // "popularity", "power", "diplomacy" in the current language
  int statran = 0;                   // 0 popularity, 1 power, 2 diplomacy
  float numran = 0.0f;               // 1.0 .. 3.0 (doubled for the leader's special rule)
  float y = 0.0f;                    // current height
  float tempy = 0.0f;                // start height, read when created
  float a = 0.0f;                    // opacity
  float R = 0.0f;
  float G = 0.0f;
  float B = 0.0f;

  void awake() override;
  void on_enable() override;

  // A right (plus) or wrong verdict: draws the statistic and the amount, changes and saves it, and
  // floats the line up.
  void show(bool plus);

 private:
  engine::Sequence rise();
  // Leader 8 in the hearings (and leader 10 in the appointment) gains twice.
  bool doubled() const;
  bool plus_ = true;
};

}  // namespace mandate
