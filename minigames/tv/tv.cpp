// The beat clock and its notes, the emotion buttons, the leader's emotions, the ring and the rainbow circle.
#include "minigames/tv/tv.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr float kEdgeX = 4.5f;     // where notes come in, either side
constexpr float kNoteStep = 0.05f; // units a frame
constexpr float kPassX = 0.2f;     // beyond the centre by this much a note has passed
constexpr float kHitX = 0.5f;      // a press judges a note closer than this to the centre

template <class T>
T* component_of(engine::Object* o) {
  return o != nullptr ? o->get_component<T>() : nullptr;
}

}  // namespace

// ---- notemanager ----------------------------------------------------------------------------------

void notemanager::awake() {
  for (std::size_t i = 0; i < note.size(); ++i) note[i] = object().child(i);
}

void notemanager::start() {
  cleared_ = leader_cleared(engine());
  notecreate = 7;
  beat = 0;
  // The music waits for "go", so that its first beat is the clock's first beat.
  if (_music != nullptr) _music->pause();
  start_sequence(notewakeup());
  start_sequence(easing());
  if (!cleared_) start_sequence(relief());
}

void notemanager::update() {
  if (_music == nullptr) return;
  const bool running = running_at_full_speed(engine());
  if (!music_started_) {
    if (!running) return;
    _music->play();
    music_started_ = true;
    return;
  }
  // The clock stands still while paused; so does the music, or the notes would fall off its beat.
  if (!running && !_music->paused()) _music->pause();
  if (running && _music->paused()) _music->unpause();
}

bool notemanager::pattern_beat(int b, bool slow) {
  static constexpr std::array<int, 8> kSlow = {1, 7, 8, 9, 13, 17, 25, 29};
  static constexpr std::array<int, 5> kFast = {2, 14, 16, 18, 26};
  if (slow) return std::find(kSlow.begin(), kSlow.end(), b) != kSlow.end();
  return std::find(kFast.begin(), kFast.end(), b) != kFast.end();
}

engine::Sequence notemanager::notewakeup() {
  // Each beat falls when its share of play time is due, counted from the clock's start, so that the
  // whole-frame waits never add up into a drift away from the music.
  const double start_ticks = engine().clock().scaled_ticks();
  double due_s = 0.0;
  for (;;) {
    engine::Object* next = nullptr;
    for (engine::Object* n : note) {
      if (n != nullptr && !n->active_self()) {
        next = n;
        break;
      }
    }
    const bool slow = !cleared_ && beat <= 64;
    due_s += slow ? kSlowBeat : kFastBeat;
    const double played_s = (engine().clock().scaled_ticks() - start_ticks) / engine::kTicksPerSecond;
    co_await engine::seconds(due_s - played_s);
    ++beat;
    bool send = pattern_beat(beat % 32, slow);
    if (!send) {
      noteran = engine().random().range(0, 10);
      send = notecreate < noteran;
    }
    // With all ten notes on their way the beat goes by without one.
    if (send && next != nullptr) next->set_active(true);
  }
}

engine::Sequence notemanager::easing() {
  for (;;) {
    co_await engine::seconds(9.0);
    notecreate -= 1;
  }
}

engine::Sequence notemanager::relief() {
  co_await engine::seconds(29.0);
  notecreate += 1;
}

// ---- note -----------------------------------------------------------------------------------------

void note::awake() {
  y = object().local_position().y;
  notebool = true;
  object().set_active(false);
}

void note::on_enable() {
  moveran = engine().random().range(0, 2);
  noteran = engine().random().range(0, 2);
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _note[static_cast<std::size_t>(noteran)];
  x = moveran == 1 ? kEdgeX : -kEdgeX;
  object().set_local_position({x, y, -0.1f});
}

void note::on_disable() {
  x = -kEdgeX;
  object().set_local_position({x, y, -0.1f});
}

void note::update() {
  if (!running_at_full_speed(engine())) return;
  x += moveran == 1 ? -kNoteStep : kNoteStep;
  object().set_local_position({x, y, -0.1f});
  const bool passed = moveran == 1 ? x < -kPassX : x > kPassX;
  if (!passed) return;
  if (notebool) {
    links().report_failure();
    links().timeminus();
  }
  object().set_active(false);
}

// ---- TV_button ------------------------------------------------------------------------------------

engine::Object* TV_button::note_at_centre(const engine::Object* manager) {
  if (manager == nullptr) return nullptr;
  for (std::size_t i = 0; i < 10; ++i) {
    engine::Object* n = manager->child(i);
    if (n == nullptr) break;
    const float x = n->local_position().x;
    if (x > -kHitX && x < kHitX) return n;
  }
  return nullptr;
}

void TV_button::on_touch_down() {
  stop_sequence(feel_);
  feel_ = start_sequence(press_feel());
  if (!buttonbool) return;
  engine::Object* n = note_at_centre(_notemanager);
  if (n == nullptr) return;
  auto* judged = n->get_component<note>();
  if (judged != nullptr && judged->noteran == notenum) {
    links().report_success();
    if (auto* ring = component_of<TV_ring>(_ring)) ring->go();
    if (auto* leader = component_of<TV_president>(_president)) leader->act(notenum);
    n->set_active(false);
  } else {
    links().report_failure();
    n->set_active(false);
    links().timeminus();
  }
}

engine::Sequence TV_button::press_feel() {
  // The button gives under the finger and springs back.
  static constexpr float kScale[] = {0.9f, 0.92f, 0.96f, 1.04f, 1.01f, 1.0f};
  for (float k : kScale) {
    object().set_local_scale({k, k, 1.0f});
    co_await engine::next_frame();
  }
}

// ---- TV_president ---------------------------------------------------------------------------------

void TV_president::awake() {
  if (_president == nullptr) _president = object().get_component<PictureAnimator>();
  if (_president != nullptr) _president->set_integer("presidentnum", Global::presidentnum);
  num = 0;
  apply();
}

void TV_president::act(int emotion) {
  num = emotion + 1;
  apply();
  stop_sequence(calming_);
  calming_ = start_sequence(calm_down());
}

void TV_president::apply() {
  if (_president != nullptr) _president->set_integer("statenum", num);
  if (_emotion != nullptr) _emotion->set_integer("statenum", num);
}

engine::Sequence TV_president::calm_down() {
  co_await engine::seconds(1.0);
  num = 0;
  apply();
}

// ---- TV_ring --------------------------------------------------------------------------------------

void TV_ring::awake() {
  a = 0.0f;
  s = 0.0f;
  apply();
}

void TV_ring::go() {
  a = 1.0f;
  s = 0.5f;
  if (const engine::Object* parent = object().parent()) {
    if (auto* circle = component_of<circlecolor>(parent->child(0))) {
      const engine::Color c = circle->color();
      R = c.r;
      G = c.g;
      B = c.b;
    }
  }
  apply();
  stop_sequence(flashing_);
  flashing_ = start_sequence(flash());
}

void TV_ring::apply() {
  auto* sprite = object().get_component<engine::Sprite>();
  if (a > 0.0f) {
    object().set_local_scale({s, s, 1.0f});
    if (sprite != nullptr) sprite->color = {R, G, B, a};
  } else if (sprite != nullptr) {
    sprite->color.a = 0.0f;
  }
}

engine::Sequence TV_ring::flash() {
  while (a > 0.0f) {
    co_await engine::next_frame();
    a -= 0.05f;
    s += 0.06f;
    if (a <= 0.0f) a = 0.0f;
    apply();
  }
}

// ---- circlecolor ----------------------------------------------------------------------------------

void circlecolor::awake() {
  colornum = 0;
  R = 255.0f;
  G = 0.0f;
  B = 0.0f;
}

void circlecolor::update() {
  // One channel moves by 5 a frame: up G, down R, up B, down G, up R, down B.
  auto up = [&](float& c) {
    c = std::min(255.0f, c + 5.0f);
    if (c >= 255.0f) colornum = (colornum + 1) % 6;
  };
  auto down = [&](float& c) {
    c = std::max(0.0f, c - 5.0f);
    if (c <= 0.0f) colornum = (colornum + 1) % 6;
  };
  switch (colornum) {
    case 0: up(G); break;
    case 1: down(R); break;
    case 2: up(B); break;
    case 3: down(G); break;
    case 4: up(R); break;
    default: down(B); break;
  }
  if (auto* sprite = object().get_component<engine::Sprite>()) sprite->color = color();
}

engine::Color circlecolor::color() const { return {R / 255.0f, G / 255.0f, B / 255.0f, 1.0f}; }

}  // namespace mandate
