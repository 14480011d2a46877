// The television appearance's pieces: the beat clock and its ten emotion notes, the two emotion buttons,
// the leader acting out an emotion, the ring flash and the rainbow circle it takes its colour from.
#pragma once

#include <array>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace engine {
class AudioPlayer;
}

namespace mandate {

class PictureAnimator;

// One beat of the show's music (a quarter note of "music/tv_theme") and the fast beat (an eighth).
inline constexpr double kSlowBeat = 0.4549268;
inline constexpr double kFastBeat = 0.2274634;

// Parent of the ten notes. On every beat it may send the first note at rest: always on the beats of
// the fixed pattern, otherwise by a draw against `notecreate`.
class notemanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("notemanager")
  std::array<engine::Object*, 10> note{};  // children 0 to 9
  int noteran = 0;                         // the last draw
  int notecreate = 7;                      // a beat off the pattern brings a note when notecreate < noteran
  int fixednote = 0;
  int beat = 0;                            // beats so far
  engine::AudioPlayer* _music = nullptr;   // the show's music, kept on the beat clock

  void awake() override;
  void start() override;
  void update() override;

  // Whether beat `b` of the 32-beat cycle always brings a note, after a slow or a fast beat.
  static bool pattern_beat(int b, bool slow);

 private:
  engine::Sequence notewakeup();
  engine::Sequence easing();
  engine::Sequence relief();
  bool music_started_ = false;
  bool cleared_ = false;
};

// An emotion note sliding to the centre from the left or the right edge.
class note final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("note")
  std::array<const char*, 2> _note = {"tv/note_tears", "tv/note_laugh"};  // a picture per emotion
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  int noteran = 0;  // the emotion: 0 tears, 1 laughter
  int moveran = 0;  // 1 comes from the right and moves left, 0 the other way
  float x = -4.5f;
  float y = 0.0f;
  bool notebool = true;  // a note that passes the centre counts as a failure

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void lock_input() override { notebool = false; }

 private:
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
};

// An emotion button: a press judges the first note near the centre.
class TV_button final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("TV_button")
  engine::Object* _notemanager = nullptr;
  engine::Object* _president = nullptr;
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _ring = nullptr;
  int notenum = 0;  // the button's emotion
  bool buttonbool = true;

  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }

  // The first note, in child order, strictly within 0.5 units of the centre, or null.
  static engine::Object* note_at_centre(const engine::Object* manager);

 private:
  engine::Sequence press_feel();
  engine::SequenceHandle feel_;
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
};

// The leader on the guest sofa; acts out an emotion for a second.
class TV_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("TV_president")
  PictureAnimator* _president = nullptr;  // the leader's look ("presidentnum") and emotion ("statenum")
  PictureAnimator* _emotion = nullptr;    // the tears or laughter drawn over the leader ("statenum")
  bool shieldbool = false;
  int num = 0;  // 0 none, 1 tears, 2 laughter

  void awake() override;
  // Acts out emotion `emotion` (0 tears, 1 laughter).
  void act(int emotion);

 private:
  void apply();
  engine::Sequence calm_down();
  engine::SequenceHandle calming_;
};

// The ring that flashes round the centre on a right press, in the rainbow circle's colour.
class TV_ring final : public engine::Component {
 public:
  ENGINE_COMPONENT("TV_ring")
  float a = 0.0f;
  float s = 0.0f;
  float R = 1.0f, G = 1.0f, B = 1.0f;

  void awake() override;
  void go();

 private:
  engine::Sequence flash();
  void apply();
  engine::SequenceHandle flashing_;
};

// The circle at the centre, going round the rainbow one channel step a frame.
class circlecolor final : public engine::Component {
 public:
  ENGINE_COMPONENT("circlecolor")
  int colornum = 0;
  float R = 255.0f, G = 0.0f, B = 0.0f;

  void awake() override;
  void update() override;
  // The colour on the 0..1 scale.
  engine::Color color() const;
};

}  // namespace mandate
