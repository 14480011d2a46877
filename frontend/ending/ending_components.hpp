// The ending's picture (`ending_image`) and typed text (`ending_text`), and the choice of the ending.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
class Sprite;
}  // namespace engine

namespace mandate {

// The clear level of a finished term: 1 popularity, 2 dictatorship, 3 diplomacy (every tie that
// the first two do not take).
int ending_kind(float popularity, float power, float diplomacy);

class ending_text;

// Shows the four pictures of the ending one after the other, and leaves for the main menu after them.
class ending_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("ending_image")

  engine::Sprite* spriteRenderer = nullptr;
  engine::AudioPlayer* audiosource = nullptr;
  std::array<std::string, 4> _image;
  std::array<std::string, 4> _popularity;
  std::array<std::string, 4> _dictatorship;
  std::array<std::string, 4> _diplomacy;
  std::array<std::string, 4> _sound;  // the first three are played, by clear level
  ending_text* _text = nullptr;
  // The leader who was played, drawn into the place each picture leaves empty for them (the figure,
  // and in the dictatorship ending also the portrait on the banner); they fade with the picture.
  engine::Sprite* _leader = nullptr;
  engine::Sprite* _banner = nullptr;
  float a = 0.0f;
  int state = 0;
  int image_num = 0;

  // Counts the last month, chooses and stores the clear level.
  void awake() override;
  // Shows the next picture and starts typing the next text.
  void go();
  // Fades the current picture out, then shows the next one or leaves the scene.
  void stop();

 private:
  void place_leader();
  engine::Sequence fade_in();
  engine::Sequence fade_out();
  void show_alpha();
  engine::SequenceHandle fading_;
};

// Types the five texts of the ending, one code point a step; each finished text hands over to the picture.
class ending_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("ending_text")

  engine::Label* textmesh = nullptr;
  engine::AudioPlayer* audioSource = nullptr;
  ending_image* _image = nullptr;
  std::vector<std::string> texts;
  std::vector<std::string> _popularity;
  std::vector<std::string> _dictatorship;
  std::vector<std::string> _diplomacy;
  std::vector<int> textLength;  // in code points
  std::string textc;
  std::string text;
  int charnum = 0;
  int textnum = 0;
  float typingspeed = 0.045f;
  int state = 0;

  // Fills the texts of the language, chooses the ending and starts typing text 0.
  void awake() override;
  // Stops the typing and starts it again with the current text.
  void go();

 private:
  engine::Sequence typing();
  engine::SequenceHandle typing_;
};

}  // namespace mandate
