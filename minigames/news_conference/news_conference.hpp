// The news conference's pieces: the leader behind the shield, the shield button, the microphone launcher
// and its five spinning microphones, the quest colour, the right/wrong mark and the bobbing reporters.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class PictureAnimator;

// Microphone colours by `colorran`: 0 red, 1 white, 2 green.
engine::Color mike_color(int colorran);
// The quest line that names colour `questnum` in `language` (0 Korean, 1 English).
const char* news_quest_line(int questnum, int language);

// The leader at the lectern; microphones aim at it and it is the one object they are judged on.
class news_president final : public engine::Component {
 public:
  ENGINE_COMPONENT("news_president")
  PictureAnimator* _president = nullptr;  // picks the leader's look by "presidentnum"
  engine::Object* _shield = nullptr;      // the shield picture in front of the leader
  bool shieldbool = false;                // the shield is up

  void awake() override;
  void set_shield(bool up);

 private:
  engine::Sequence raise(bool up);
  engine::SequenceHandle raising_;
};

// Holding it keeps the shield up.
class news_button final : public engine::Component {
 public:
  ENGINE_COMPONENT("news_button")
  engine::Object* _president = nullptr;

  void on_touch_down() override;
  void on_touch_up() override;
};

// Parent of the five microphones: launches the first one at rest every `zentime` seconds of play, and
// speeds up every five seconds.
class mikemanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("mikemanager")
  float zentime = 0.9f;  // seconds between microphones
  float speed = 0.075f;  // units a frame given to new microphones

  void start() override;

 private:
  engine::Sequence launching();
  engine::Sequence speeding_up();
};

// A microphone thrown at the leader. Judged when it touches the leader: the quest colour must meet the
// shield, every other colour the leader's face.
class mike final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("mike")
  engine::Object* _president = nullptr;
  engine::Object* _quest = nullptr;  // the label "Quest"
  engine::Object* _OX = nullptr;
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _effect = nullptr;
  float x = 0.0f, y = -4.0f;
  float presidentx = 0.0f, presidenty = 0.0f;  // the aim point
  double ang = 90.0;                            // flight direction in degrees
  float dx = 0.0f, dy = 1.0f;
  float R = 1.0f, G = 1.0f, B = 1.0f;
  float angz = 0.0f;    // spin so far
  float angran = 5.0f;  // spin in degrees a frame
  float speed = 0.075f;
  int colorran = 0;
  bool mikebool = true;  // judged on contact

  void awake() override;
  void on_enable() override;
  void update() override;
  void on_contact_begin(engine::Object& other) override;
  void lock_input() override { mikebool = false; }

 private:
  void place();
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
};

// The quest line. "Quest" draws the colour to block when it is created; "Quest_shadow" copies it.
class quest_6 final : public engine::Component {
 public:
  ENGINE_COMPONENT("quest_6")
  engine::Object* _quest = nullptr;  // the label "Quest"
  int questnum = 0;                  // the colour to block
  std::vector<engine::Object*> icons;  // microphone pictures tinted in the quest colour

  void awake() override;
  void start() override;

 private:
  void show();
};

// The right/wrong mark under the leader.
class OX_6 final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_6")
  std::string _O = "news_conference/mark_o";
  std::string _X = "news_conference/mark_x";

  void show(bool right);

 private:
  engine::Sequence hide_later();
  engine::SequenceHandle hiding_;
};

// A row of reporters bobbing up and down with their microphones held out.
class reporter final : public engine::Component {
 public:
  ENGINE_COMPONENT("reporter")
  float y = 0.0f;

  void awake() override;
  void start() override;

 private:
  engine::Sequence bob();
};

}  // namespace mandate
