// How a minigame tells the frame of each attempt: a success or a failure, and the three-second penalty.
#pragma once

namespace engine {
class Object;
}

namespace mandate {

// The frame objects a minigame piece reports to.
struct FrameLinks {
  engine::Object* combo = nullptr;         // the label "Combo"
  engine::Object* combo_shadow = nullptr;  // the label "Combo_shadow"
  engine::Object* decision = nullptr;      // the judgement sprite
  engine::Object* timebar = nullptr;       // the time bar

  // Shadow first, then the combo label, then the judgement, as every minigame does.
  void report_success() const;
  // Both runs back to 0, then the judgement (the time penalty is the minigame's own call).
  void report_failure() const;
  // Takes 3 seconds off the time bar.
  void timeminus() const;
};

}  // namespace mandate
