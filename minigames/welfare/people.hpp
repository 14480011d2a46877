// The welfare minigame's people: the creator that takes them from the object pool, a falling person,
// and the two buttons that judge the lowest person on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/report.hpp"

namespace mandate {

class ObjectPool;
class PictureAnimator;
class OxAni;
class Combo;
class Decision;
class MiniGameTimebar;

// The template every person is made from.
inline constexpr const char* kPeopleTemplate = "Minigame/people";
// Registers the person template unless the game already has one.
void add_people_template(engine::Engine& e);

// Parent of every person it makes. Persons come from the pool once per `createDelay`, only while the
// game runs at full speed; the pace rises every 10 seconds of play.
class PeopleCreater final : public engine::Component {
 public:
  ENGINE_COMPONENT("PeopleCreater")
  ObjectPool* objectPool = nullptr;
  float createDelay = 0.8f;  // seconds between persons
  float speed = 0.04f;       // units a frame given to new persons
  std::string peoplePath = kPeopleTemplate;

  // Keeps five persons ready in the pool.
  void awake() override;
  void start() override;

 private:
  engine::Sequence making();
  engine::Sequence speeding_up();
};

// A person falling from the top. Each showing draws a new place and kind (1..4) and takes the
// creator's speed of the moment.
class people final : public engine::Component {
 public:
  ENGINE_COMPONENT("people")
  PictureAnimator* _people = nullptr;  // picks the picture by the parameter "peoplenum"
  float x = 0.0f;
  float y = 8.0f;
  int peopleNum = 0;
  float posz = -0.015f;
  float speed = 0.0f;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
};

// One of the two buttons: a press judges the lowest person showing. A person whose kind has the parity
// `oxnum` belongs to this button.
class WelfareButton final : public engine::Component, public InputLock {
 public:
  ENGINE_COMPONENT("WelfareButton")
  engine::Object* _people = nullptr;  // the creator
  engine::Object* _OX = nullptr;
  engine::Object* _timeBar = nullptr;
  engine::Object* _Combo = nullptr;
  engine::Object* _ComboShadow = nullptr;
  engine::Object* _decision = nullptr;
  engine::Object* _effect = nullptr;
  // The same objects' components, fetched when the button is created.
  Combo* combo = nullptr;
  Combo* comboShadow = nullptr;
  Decision* decision = nullptr;
  OxAni* oxAni = nullptr;
  MiniGameTimebar* timebar = nullptr;
  engine::Object* selectedPeople = nullptr;
  std::vector<float> peopley;
  int oxnum = 0;
  bool buttonbool = true;
  bool peoplebool = false;

  void awake() override;
  void on_touch_down() override;
  void lock_input() override { buttonbool = false; }

  // The lowest person showing under `creator` (the first in child order on equal heights), or null.
  static engine::Object* lowest_person(const engine::Object* creator);

 private:
  engine::SequenceHandle feel_;
  FrameLinks links() const { return {_Combo, _ComboShadow, _decision, _timeBar}; }
};

}  // namespace mandate
