// The speech label of the inauguration: types the new leader's speech, then opens the in-game loading.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class AudioPlayer;
class Label;
}  // namespace engine

namespace mandate {

// Speech 0 for a first term, one of 1..9 at random for a re-election; one code point per step.
class select_balloon_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("select_balloon_text")

  engine::Label* textmesh = nullptr;
  engine::AudioPlayer* audioSource = nullptr;
  std::vector<std::string> texts;  // the ten speeches of the language
  std::vector<int> textLength;     // in code points
  std::string textc;               // the speech being typed
  std::string text;                // what is shown
  int charnum = 0;
  int textnum = 0;
  float typingspeed = 0.025f;
  bool nextbool = false;

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence speech();
};

}  // namespace mandate
