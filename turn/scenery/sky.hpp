// The sky strip behind the office window, the landscape of the season and its night shadow.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Sprite;
class Object;
}  // namespace engine

namespace mandate {

// `ingame_sky`: the sky scrolls slowly to the left and wraps, so day and night pass over the office.
class ingame_sky final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_sky")

  static constexpr float kWrap = 14.4f;  // half the strip: from +14.4 to -14.4 is one whole day
  static constexpr float kStep = 0.005f;

  float x = kWrap;
  float y = 4.0f;

  void awake() override;
  void update() override;

 private:
  void place();
};

// `park_shadow`: the landscape darkens as the night part of the sky passes overhead.
class park_shadow final : public engine::Component {
 public:
  ENGINE_COMPONENT("park_shadow")

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  engine::Object* _sky = nullptr;
  float a = 0.0f;

  // Opacity for the sky at `sky_x`: darkest (165 of 255) at x = -3, none 9 units away or further.
  static float opacity_for(float sky_x);

  void awake() override;
  void update() override;
};

// The landscape picture of a month: spring for months 0..2 of the year (month mod 12), then summer,
// autumn and winter.
int season_of_month(int month);

// `ingame_park`: the landscape shows the season of the month, when created and at each month end.
class ingame_park final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_park")

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  std::array<std::string, 4> season = {"scenery/park_spring", "scenery/park_summer", "scenery/park_autumn",
                                       "scenery/park_winter"};

  void awake() override;
  // Called by the month end once the month has advanced.
  void refresh();

 private:
  engine::Sequence show_season();
  engine::SequenceHandle pending_;
};

}  // namespace mandate
