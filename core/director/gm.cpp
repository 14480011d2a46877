// The director's monthly sequence and its music by popup.
#include "core/director/gm.hpp"

#include "core/keys.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"

namespace mandate {

using GlobalMember::Global;

// Runs the office's timed sequence and keeps the music in step with Global::balloonstate. awake()
// starts monthly() only in the in-game scene, where it may raise a popup by writing balloonstate
// or load the ending. update() compares that shared value with the last one it saw and switches
// clips on a change. The free functions turn a month into an event threshold and a pitch.
int event_chance_for_month(int month) {
  const int tens = month / 10;
  return tens < 6 ? 14 - tens : 8;
}

float month_pitch(int month) {
  // C++ keeps the sign of a remainder, so month -1 gives -1 and is lifted to 11, pitch 0.8.
  int a = month % 12;
  if (a < 0) a += 12;
  if (a < 3) return 1.0f;
  if (a < 6) return 0.9f;
  if (a < 9) return 0.85f;
  return 0.8f;
}

int scene_index(std::string_view scene_name) {
  if (scene_name == scene::main_menu) return 0;
  if (scene_name == scene::select) return 1;
  if (scene_name == scene::ingame) return 2;
  return -1;
}

void GM::awake() {
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
  scennum = scene_index(engine().scenes().active_name());
  if (scennum == 2) {
    start_sequence(monthly());
    if (_tutorial != nullptr && keys::read_int(engine().store(), keys::tutorial) == 1) {
      _tutorial->set_active(false);
    }
  }
  // Set after the sequence starts, yet in time: monthly() waits five seconds before reading it.
  event_chance = event_chance_for_month(Global::month);
}

void GM::start() {
  if (audiosource != nullptr) audiosource->set_pitch(month_pitch(Global::month));
}

engine::Sequence GM::monthly() {
  co_await engine::seconds(5);
  engine::Store& store = engine().store();
  // The review prompt comes once, at the tenth visit that stays this long.
  if (keys::read_int(store, keys::review) != 1) {
    const int count = keys::read_int(store, keys::reviewnum) + 1;
    // With 9 stored, count is 10: the prompt is raised and the stored 9 stays.
    if (count >= 10) {
      Global::balloonstate = 18;
      keys::write_int(store, keys::review, 1);
    } else {
      keys::write_int(store, keys::reviewnum, count);
    }
  }
  co_await engine::seconds(0.1);
  // Once the month's drift is applied, this visit neither raises an event nor ends the term.
  if (keys::read_int(store, keys::trans(Global::presidentnum)) != 0) co_return;
  if (Global::month == 60) {
    engine().scenes().load(std::string(scene::ending));
    co_return;
  }
  const int r = engine().random().range(0, 20);
  // A lower threshold makes events likelier: month 14 gives 13, or 11 for leader 9, who then needs
  // a roll of at least 12.
  const int threshold = event_chance - (Global::presidentnum == 9 ? 2 : 0);
  if (r > threshold) Global::balloonstate = 4;
}

void GM::update() {
  state = Global::balloonstate;
  // Acting only on a change keeps a clip from restarting every tick.
  if (state == oldstate) return;
  if (audiosource != nullptr) {
    switch (state) {
      case 4:
        play_clip(1, 1.0f);
        break;
      case 6:
        play_clip(Global::guard_bool ? 2 : 3, 1.0f);
        break;
      case 11:
        audiosource->set_loop(false);
        play_clip(4, 1.0f);
        break;
      case 14:
        audiosource->pause();
        break;
      case -1:
        // Only after these states is the month's music restarted; looping is set again because
        // state 11 turns it off.
        if (oldstate == 4 || oldstate == 6 || oldstate == 7 || oldstate == 11) {
          audiosource->set_loop(true);
          play_clip(0, month_pitch(Global::month));
        }
        break;
      default:
        break;
    }
  }
  oldstate = state;
}

void GM::set_month_music() {
  if (audiosource == nullptr) return;
  audiosource->set_loop(true);
  play_clip(0, month_pitch(Global::month));
}

// Callers check audiosource for null first, and clip must be a valid index into _bs.
void GM::play_clip(int clip, float pitch) {
  audiosource->set_clip(_bs[static_cast<std::size_t>(clip)]);
  audiosource->set_pitch(pitch);
  audiosource->play();
}

}  // namespace mandate
