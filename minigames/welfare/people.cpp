// The people creator and its pool, the falling persons, and the judging buttons of the welfare minigame.
#include "minigames/welfare/people.hpp"

#include "core/pool/object_pool.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/common/press_feel.hpp"
#include "minigames/frame/judgement.hpp"
#include "minigames/frame/minigame_table.hpp"
#include "minigames/frame/time_bar.hpp"

namespace mandate {

namespace {

constexpr float kTopY = 8.0f;      // where persons appear, above the screen
constexpr float kBottomY = -2.0f;  // below this a person has walked out of the queue

template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

void add_people_template(engine::Engine& e) {
  if (e.templates().exists(kPeopleTemplate)) return;
  e.templates().add(kPeopleTemplate, [](engine::Engine&, engine::Object& root) {
    auto& s = root.add_component<engine::Sprite>("welfare/person_1", engine::Vec2{1.6f, 2.0f});
    s.color = {1.0f, 1.0f, 1.0f, 0.0f};
    auto& anim = root.add_component<PictureAnimator>();
    anim.parameter = "peoplenum";
    for (int k = 1; k <= 4; ++k) anim.pictures[k] = "welfare/person_" + std::to_string(k);
    anim.sway_deg = 5.0f;
    anim.sway_period = 48;
    root.add_component<people>();
    // Made switched off: a person draws its place and kind only when it is shown.
    root.set_active(false);
  });
}

// ---- PeopleCreater --------------------------------------------------------------------------------

void PeopleCreater::awake() {
  objectPool = ObjectPool::Instance(engine());
  if (objectPool != nullptr) objectPool->ReserveInstance(peoplePath, 5);
}

void PeopleCreater::start() {
  if (leader_cleared(engine())) {
    createDelay = 0.6f;
    speed = 0.06f;
  } else {
    createDelay = 0.8f;
    speed = 0.04f;
  }
  start_sequence(making());
  start_sequence(speeding_up());
}

engine::Sequence PeopleCreater::making() {
  for (;;) {
    if (running_at_full_speed(engine()) && objectPool != nullptr) {
      if (engine::Object* person = objectPool->CreateInstance(peoplePath, object())) person->set_active(true);
    }
    co_await engine::seconds(createDelay);
  }
}

engine::Sequence PeopleCreater::speeding_up() {
  for (;;) {
    co_await engine::seconds(10.0);
    createDelay -= 0.13f;
    speed += 0.01f;
  }
}

// ---- people ---------------------------------------------------------------------------------------

void people::awake() { _people = object().get_component<PictureAnimator>(); }

void people::on_enable() {
  x = static_cast<float>(engine().random().range(-25, 25)) * 0.1f;
  y = kTopY;
  if (auto* creator = component_of<PeopleCreater>(object().parent())) speed = creator->speed;
  peopleNum = engine().random().range(1, 5);
  if (_people != nullptr) _people->set_integer("peoplenum", peopleNum);
  // In place at once: its first fall comes only with the next update, and until then it would be drawn
  // wherever the pool or the template left it (the middle of the screen for a fresh one).
  object().set_local_position({x, y, posz});
}

void people::on_disable() {
  if (_people != nullptr) _people->set_integer("peoplenum", 0);
  object().set_local_position({x, kTopY, -0.01f});
}

void people::update() {
  if (!running_at_full_speed(engine())) return;
  y -= speed;
  object().set_local_position({x, y, posz});
  if (y < kBottomY) object().set_active(false);
}

// ---- WelfareButton --------------------------------------------------------------------------------

void WelfareButton::awake() {
  combo = component_of<Combo>(_Combo);
  comboShadow = component_of<Combo>(_ComboShadow);
  decision = component_of<Decision>(_decision);
  oxAni = component_of<OxAni>(_OX);
  timebar = component_of<MiniGameTimebar>(_timeBar);
}

engine::Object* WelfareButton::lowest_person(const engine::Object* creator) {
  if (creator == nullptr) return nullptr;
  engine::Object* lowest = nullptr;
  float lowest_y = 0.0f;
  for (const auto& child : creator->children()) {
    if (!child->active_self()) continue;
    auto* p = child->get_component<people>();
    if (p == nullptr) continue;
    if (lowest == nullptr || p->y < lowest_y) {
      lowest = child.get();
      lowest_y = p->y;
    }
  }
  return lowest;
}

void WelfareButton::on_touch_down() {
  stop_sequence(feel_);
  feel_ = start_sequence(mandate::press_feel(object()));
  engine::Object* person = lowest_person(_people);
  if (person == nullptr) return;
  selectedPeople = person;
  if (!buttonbool) return;
  auto* p = person->get_component<people>();
  if (p->peopleNum % 2 == oxnum) {
    if (_effect != nullptr) {
      _effect->set_active(false);
      _effect->set_local_position({p->x, p->y, -0.5f});
      _effect->set_active(true);
    }
    links().report_success();
    person->set_active(false);
    if (oxAni != nullptr) oxAni->show(true);
  } else {
    links().report_failure();
    if (oxAni != nullptr) oxAni->show(false);
    links().timeminus();
  }
}

}  // namespace mandate
