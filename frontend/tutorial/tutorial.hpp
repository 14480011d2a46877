// The office tutorial: a speech balloon types fourteen texts over a dark sheet that stops the game,
// a hand points at what each text names, and the touch area in front of the office goes on.
//
// Other features hand control back to the tutorial when the element it waits for is done (the
// status popup's close, the document buttons, the end of the quiz): they call `advance_tutorial`
// with the tutorial's touch object ("tutorial/touch" below the scene root, also given to them as
// `_touch`), or with any object of the in-game scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

class tutorial_balloon;
class tutorial_text;
class tutorial_hand;

// Number of tutorial texts; `tutorial_num` reaches it at the end.
inline constexpr int kTutorialTexts = 14;

// `tutorial_touch`: the touch area over the whole screen and the advance from one step to the next.
class tutorial_touch final : public engine::Component {
 public:
  ENGINE_COMPONENT("tutorial_touch")

  tutorial_balloon* _balloon = nullptr;
  tutorial_text* _text = nullptr;
  engine::Object* _hand = nullptr;
  engine::Object* _popularity = nullptr;
  engine::Object* _power = nullptr;
  engine::Object* _diplomacy = nullptr;
  engine::Object* _money = nullptr;
  engine::Object* _president = nullptr;
  engine::Object* _point = nullptr;
  engine::Object* _document = nullptr;
  engine::Object* _stamina = nullptr;
  engine::Object* _OX = nullptr;
  engine::Object* _policy = nullptr;
  engine::Object* _media = nullptr;
  engine::Object* _power2 = nullptr;
  engine::Object* _invest = nullptr;
  engine::Object* _guard = nullptr;
  engine::Object* _secretary = nullptr;
  // Where the hand points at the leader, the document and the quiz mark (steps 7, 8, 9), in the
  // hand's own parent space; set by the builder from the office's places.
  std::array<engine::Vec3, 3> spe_hand{};

  // Shows the next text and brings the elements of the step forward or sends them back; at the
  // end, finishes the tutorial.
  void trans();
  // Brings the element of step 7, 8 or 9 forward and points the hand at it.
  void trans_spe();

  void on_touch_down() override;
  void update() override;

 private:
  // Safety net for a waited-for popup that closes without handing back (a plain close button):
  // once the popup has been open and the number has stayed -1 for two frames, the step goes on.
  int waiting_ = 0;           // the step (7, 8, 9) that waits for its element, 0 when none
  bool waited_open_ = false;  // a popup opened while waiting
  int closed_frames_ = 0;
};

// `tutorial_balloon`: the speech balloon, moved for texts 3, 9 and 12.
class tutorial_balloon final : public engine::Component {
 public:
  ENGINE_COMPONENT("tutorial_balloon")

  int textnum = 0;
  engine::Object* _overlay = nullptr;  // the whole overlay group; the builder sets it

  void trans();
  void start() override;

 private:
  engine::Sequence set_up();
};

// `tutorial_text`: the balloon's text, typed one code point every two frames with a key tick.
class tutorial_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("tutorial_text")

  engine::Label* textmesh = nullptr;
  engine::AudioPlayer* audioSource = nullptr;
  tutorial_touch* _touch = nullptr;
  engine::Object* _hand = nullptr;
  std::vector<std::string> texts;  // the 14 texts in the current language
  int textLength = 0;              // code points of the text being typed
  std::string textc;               // the part shown so far
  std::string text;                // the whole text being typed
  int charnum = 0;
  int textnum = 0;
  bool nextbool = false;     // the text is complete
  float typingspeed = 0.0f;  // 0.025 in Korean, 0.02 in English; the typing itself counts frames

  void trans();
  void awake() override;
  void start() override;

 private:
  engine::Sequence typing();
  engine::SequenceHandle typing_{};
};

// `tutorial_hand`: the pointing hand, 20 pictures in a loop, two frames each; drawn only while it
// stands in front of the office (sent away, it lies behind the scene).
class tutorial_hand final : public engine::Component {
 public:
  ENGINE_COMPONENT("tutorial_hand")

  engine::Sprite* spriteRenderer = nullptr;
  std::array<std::string, 20> hand;
  int spritenum = 0;
  int textnum = 0;

  void awake() override;
  void update() override;

 private:
  int frame_ = 0;
};

// One tutorial step from another feature: `from` is the tutorial's touch object or any object of the
// in-game scene. Does nothing when the scene has no running tutorial.
void advance_tutorial(engine::Object* from);

// The picture names of the hand's 20 frames ("tutorial/hand_00" ...).
std::string tutorial_hand_picture(int i);

}  // namespace mandate
