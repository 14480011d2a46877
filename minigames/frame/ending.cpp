// Time over: the input lock by minigame, and the closing banner that writes the record and the keys.
#include "minigames/frame/ending.hpp"

#include <array>
#include <string_view>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/pending_result.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Which pieces lose their input at time over: root child `child`, then either that object itself
// (count 0), `count` of its children from `first`, or all of its children (count -1).
struct LockRule {
  std::string_view root;
  int child;
  int first;
  int count;
};

constexpr std::array<LockRule, 13> kLockRules = {{
    {"1_TaxUp", 4, 0, -1},              // the three stamps
    {"2_TaxDown", 5, 0, 2},             // the two documents
    {"3_Welfare", 3, 0, -1},            // the two buttons
    {"4_Public_work", 5, 0, 0},         // the dig button
    {"5_Media_manipulation", 3, 0, 9},  // the nine pictures
    {"6_News_conference", 5, 0, 5},     // the five microphones
    {"7_Tv", 5, 0, 10},                 // the ten notes
    {"7_Tv", 6, 0, -1},                 // and the two buttons
    {"8_Foreign_visit", 3, 0, 0},       // the go button
    {"9_Protest", 2, 0, 0},             // the crowd
    {"10_Purge", 2, 0, 9},              // the nine defendants
    {"11_Lobby", 3, 0, -1},             // the two agents
    {"12_Dinner", 5, 0, -1},            // the two buttons
}};

void lock(engine::Object* o) {
  if (o == nullptr) return;
  for (const auto& c : o->components()) {
    if (auto* l = dynamic_cast<InputLock*>(c.get())) l->lock_input();
  }
}

}  // namespace

void timeover::awake() {
  Global::feverbool = false;
  Global::fever = 0;
  if (_fever != nullptr) _fever->set_active(false);
}

void timeover::go() {
  engine::Object& root = object();
  for (const LockRule& rule : kLockRules) {
    if (rule.root != root.name()) continue;
    engine::Object* holder = root.child(static_cast<std::size_t>(rule.child));
    if (holder == nullptr) continue;
    if (rule.count == 0) {
      lock(holder);
      continue;
    }
    const std::size_t n =
        rule.count < 0 ? holder->child_count() : static_cast<std::size_t>(rule.first + rule.count);
    for (std::size_t i = static_cast<std::size_t>(rule.first); i < n; ++i) lock(holder->child(i));
  }
  // The tax forms' countdown is the one piece that acts by itself: it must stop too.
  if (root.name() == "1_TaxUp") {
    if (engine::Object* countdown = root.child(10)) countdown->set_active(false);
  }
}

bool gameover::yearly_scene() const {
  const engine::Object* p = object().parent();
  return p != nullptr && (p->name() == "hearings" || p->name() == "appoint");
}

void gameover::awake() {
  // A minigame starts frozen for its intro; the hearings and the appointment run at once.
  engine().set_time_scale(yearly_scene() ? 1.0f : 0.0f);
  rest_y_ = object().local_position().y;
  z_ = object().local_position().z;
  y = rest_y_;
}

void gameover::go() {
  stop_sequence(running_);
  running_ = start_sequence(close());
}

engine::Sequence gameover::close() {
  play_sound(object(), "sfx/time_over");
  y = rest_y_;
  plus = true;
  for (;;) {
    if (plus) {
      y += speed - acc;
      if (y > 1.3f) plus = false;
    } else {
      y -= speed - acc;
    }
    object().set_local_position({0.0f, y, z_});
    if (!plus && y < 1.0f) break;
    co_await engine::next_frame();
  }
  Global::balloonstate = yearly_scene() ? -1 : 2;
  co_await engine::seconds(1.0);
  engine::Store& store = engine().store();
  const int leader = Global::presidentnum;
  keys::write_int(store, keys::trans(leader), 0);
  keys::write_int(store, keys::using_stamina(leader), 0);
  Global::using_stamina = 0;
  Global::point += 1;
  keys::write_int(store, keys::point(leader), Global::point);
  // The month is reset above before its result is applied: the play is kept with it, in the same
  // tick, so that quitting on the result popup neither loses nor dodges the result.
  if (!yearly_scene()) pending_result::keep(store, leader);
  engine().scenes().load(std::string(scene::ingame_loading));
}

}  // namespace mandate
