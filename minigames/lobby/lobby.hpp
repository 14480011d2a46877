// The lobbying minigame's pieces: the two agents who pass money while the button is held, the
// surveillance camera and the onlooker who climbs into view behind the partition.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class PictureAnimator;

// One of the two agents. While the hand-over runs it ticks every half second: a tick while the camera
// or the onlooker watches is a failure that stops it; an unwatched tick of "agent_0" is a success.
class agent final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("agent")
  PictureAnimator* _agent = nullptr;  // its animation, by the parameter "playbool" (0 or 1)
  engine::Object* _OX = nullptr;
  engine::Object* _timebar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _Comboshadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _envelope = nullptr;  // the money that slides under the table (agent_0 only)
  bool buttonbool = true;

  void lock_input() override { buttonbool = false; }
  void update() override;
  void go();
  void stop();
  bool passing() const { return playing_; }

 private:
  engine::Sequence ticking();
  void set_playing(bool on);
  FrameLinks links() const { return {_Combo, _Comboshadow, _decision, _timebar}; }
  engine::SequenceHandle ticks_;
  bool playing_ = false;
  int envelope_frame_ = 0;
};

// The hand-over button: holding it runs both agents.
class lobbybutton final : public engine::Component {
 public:
  ENGINE_COMPONENT("lobbybutton")
  engine::Object* _agent = nullptr;  // the agents holder

  void on_touch_down() override;
  void on_touch_up() override;

 private:
  void each_agent(bool go);
};

// The surveillance camera: it looks away, turns with a blinking light and watches the table in a
// fixed round of periods in game time, calling `cctvtrue` and `cctvfalse`.
class cctv final : public engine::Component {
 public:
  ENGINE_COMPONENT("cctv")
  // The camera's pictures: looking away, turning (the light on), watching.
  std::string away = "lobby/cctv_away";
  std::string turning = "lobby/cctv_turn";
  std::string watching = "lobby/cctv_watch";
  engine::Object* _view = nullptr;  // the cone of view, shown while watching

  void start() override;
  void update() override;
  void cctvtrue();
  void cctvfalse();

 private:
  engine::Sequence round();
  void show(const std::string& picture);
  int frame_ = 0;
};

// The onlooker: hidden, climbs up to peek over the partition (a warning), rises and watches for
// four steps of 0.6 s, then leaves. Acts only in frames in which the game runs at full speed.
class culprit final : public engine::Component {
 public:
  ENGINE_COMPONENT("culprit")
  std::array<std::string, 2> _culprit_0 = {"lobby/peeper_watch_0", "lobby/peeper_watch_1"};
  std::string peeking = "lobby/peeper_peek";
  int state = 0;
  float waittime = 3.0f;
  float y = 0.0f;

  void awake() override;
  void start() override;

 private:
  engine::Sequence acting();
  void place();
  void show(const std::string& picture);
};

}  // namespace mandate
