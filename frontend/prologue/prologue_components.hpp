// The prologue's pictures (`prolgue_image`), its typed text (`prolgue_text`) and its music (`proluge_sound`).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Object;
class Sprite;
}  // namespace engine

namespace mandate {

class prolgue_text;

// One picture of the slide show; its number comes from its object name ("3_crisis" is picture 4).
class prolgue_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("prolgue_image")

  int obnum = -1;
  float a = 0.0f;
  engine::Sprite* spriteRenderer = nullptr;
  prolgue_text* _text = nullptr;
  prolgue_image* _next = nullptr;
  std::array<engine::Object*, 2> _fiction{};  // the notice, Korean and English (picture 0 only)

  void awake() override;
  void start() override;

  // Places the picture and fades it in; pictures 1, 2, 4, 5, 6 and 8 restart the text's typing.
  void go();
  // Fades the picture out, then hands over to the next one (or ends the prologue after the last).
  void stop();

  // The picture number of an object name, -1 for a name that is none of the prologue's.
  static int number_of(const std::string& name);

 private:
  engine::Sequence fade_in();
  engine::Sequence fade_out();
  void show_alpha();
  engine::SequenceHandle fading_;
};

// The six typed texts: one code point a step, the covering pictures at characters 15 and 29.
class prolgue_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("prolgue_text")

  engine::Label* textmesh = nullptr;
  engine::AudioPlayer* audioSource = nullptr;
  std::array<prolgue_image*, 8> _image{};  // the story pictures, "1_ensign" to "6_election"
  std::vector<std::string> texts;
  std::vector<int> textLength;  // in code points
  std::string textc;
  std::string text;
  int charnum = 0;
  int textnum = 0;
  int imagenum = 0;
  float typingspeed = 0.025f;
  int dotnum = 0;  // length of the last text without its three dots
  bool nextbool = false;

  void awake() override;
  // Stops the typing and starts it again with the prepared text.
  void go();

 private:
  engine::Sequence typing();
  engine::SequenceHandle typing_;
};

// The prologue music, on the scene's upper object; started when the fiction notice has faded out.
class proluge_sound final : public engine::Component {
 public:
  ENGINE_COMPONENT("proluge_sound")

  engine::AudioPlayer* audioSource = nullptr;

  void awake() override;
  void play();
};

}  // namespace mandate
