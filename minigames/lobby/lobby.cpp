// The lobbying: the agents' half-second ticks, the hold button, the camera's round and the onlooker.
#include "minigames/lobby/lobby.hpp"

#include <cmath>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr float kOnlookerX = 1.0f;
constexpr float kOnlookerZ = 0.05f;
// At this rate the climb from 0 to the peek height takes about 100 running frames.
constexpr float kClimb = 0.01f;  // units a running frame
constexpr float kPeekHeight = 1.0f;
constexpr float kWatchHeight = 1.5f;
constexpr double kWatchStep = 0.6;

void set_picture(engine::Object& o, const std::string& picture) {
  if (auto* s = o.get_component<engine::Sprite>()) s->picture = picture;
}

}  // namespace

// ---- agent ----------------------------------------------------------------------------------------

void agent::set_playing(bool on) {
  // The flag and the animation parameter change together here; `update` shows or hides the
  // envelope by the same flag.
  playing_ = on;
  if (_agent != nullptr) _agent->set_integer("playbool", on ? 1 : 0);
}

void agent::go() {
  // Ends any earlier ticking first, so an agent never has two running and a new touch starts a
  // full half second again.
  stop_sequence(ticks_);
  set_playing(true);
  ticks_ = start_sequence(ticking());
}

void agent::stop() {
  stop_sequence(ticks_);
  set_playing(false);
}

engine::Sequence agent::ticking() {
  for (;;) {
    // The wait comes before the check, so a touch shorter than half a second reports nothing.
    co_await engine::seconds(0.5);
    // Once input is locked the ticks go on but report neither success nor failure.
    if (!buttonbool) continue;
    if (Global::cctvbool || Global::culpritbool) {
      // Caught: this agent lets go of the money until the next touch.
      set_playing(false);
      if (_OX != nullptr) {
        if (auto* mark = _OX->get_component<OxAni>()) mark->show(false);
      }
      links().timeminus();
      links().report_failure();
      // Ending the sequence here means that holding on through the watch brings this agent no
      // second failure; `go` starts it again.
      co_return;
    }
    // Both agents tick, but one alone reports, so a hold earns one success per half second instead
    // of two.
    if (object().name() == "agent_0") links().report_success();
  }
}

void agent::update() {
  // The envelope slides to and fro under the table while the money passes.
  if (_envelope == nullptr) return;
  if (!playing_) {
    envelope_frame_ = 0;
    _envelope->set_active(false);
    return;
  }
  _envelope->set_active(true);
  // Checked after the envelope is shown or hidden, so only the sliding stops when the game is not
  // at full speed.
  if (!running_at_full_speed(engine())) return;
  envelope_frame_ = (envelope_frame_ + 1) % 60;
  // One full slide takes 60 frames: x is 0.85 at frame 0, 1.95 at frame 30, and then returns.
  const float phase = 6.2831853f * static_cast<float>(envelope_frame_) / 60.0f;
  const engine::Vec3 p = _envelope->local_position();
  _envelope->set_local_position({1.4f - 0.55f * std::cos(phase), p.y, p.z});
}

// ---- lobbybutton ----------------------------------------------------------------------------------

void lobbybutton::each_agent(bool go) {
  if (_agent == nullptr) return;
  for (const auto& child : _agent->children()) {
    auto* a = child->get_component<agent>();
    if (a == nullptr) continue;
    if (go) {
      a->go();
    } else {
      a->stop();
    }
  }
}

void lobbybutton::on_touch_down() {
  object().set_local_scale({0.93f, 0.93f, 1.0f});
  each_agent(true);
}

void lobbybutton::on_touch_up() {
  object().set_local_scale({1.0f, 1.0f, 1.0f});
  each_agent(false);
}

// ---- cctv -----------------------------------------------------------------------------------------

void cctv::cctvtrue() { Global::cctvbool = true; }
void cctv::cctvfalse() { Global::cctvbool = false; }

void cctv::show(const std::string& picture) {
  set_picture(object(), picture);
  // The cone depends on the picture name, so it appears with the watching picture and goes with
  // either of the others.
  if (_view != nullptr) _view->set_active(picture == watching);
}

void cctv::start() { start_sequence(round()); }

engine::Sequence cctv::round() {
  // Looking away, then turning with the light blinking, then watching the table.
  struct Period {
    double away, watch;
  };
  // Seconds spent looking away and watching. With 1.2 s of turning in each period, the whole round
  // lasts 39 s and then repeats.
  static constexpr Period kRound[] = {{4.0, 2.0}, {5.5, 2.5}, {3.0, 1.5}, {6.0, 2.0}, {3.5, 3.0}};
  // The flag is global, so it is cleared before the first period in case it was left raised.
  cctvfalse();
  show(away);
  for (;;) {
    for (const Period& p : kRound) {
      show(away);
      co_await engine::seconds(p.away);
      show(turning);
      co_await engine::seconds(0.8);
      show(watching);
      // Raised only after the turning picture has been up for 0.8 s. Ticks during that warning
      // still count as unwatched by the camera.
      cctvtrue();
      co_await engine::seconds(p.watch);
      cctvfalse();
      show(turning);
      co_await engine::seconds(0.4);
    }
  }
}

void cctv::update() {
  // A gentle sweep while it looks away; still while it watches or the game is paused.
  if (!running_at_full_speed(engine())) return;
  const engine::Vec3 r = object().local_rotation();
  if (Global::cctvbool) {
    object().set_local_rotation({r.x, r.y, 0.0f});
    return;
  }
  // The frame count stands still while the camera watches, so the sweep picks up at the phase
  // where it stopped. It swings 6 either way over 240 frames.
  frame_ = (frame_ + 1) % 240;
  object().set_local_rotation({r.x, r.y, 6.0f * std::sin(6.2831853f * static_cast<float>(frame_) / 240.0f)});
}

// ---- culprit --------------------------------------------------------------------------------------

void culprit::awake() {
  // A play never starts watched, however the last one ended.
  Global::culpritbool = false;
  state = 0;
  waittime = 3.0f;
  y = 0.0f;
  show(peeking);
  place();
}

void culprit::start() { start_sequence(acting()); }

void culprit::place() { object().set_local_position({kOnlookerX, y, kOnlookerZ}); }

void culprit::show(const std::string& picture) { set_picture(object(), picture); }

// A loop over four states: 0 hidden, 1 climbing to peek, 2 rising to watch, 3 leaving. Each pass
// moves at most one step and places the sprite, except where a state waits.
engine::Sequence culprit::acting() {
  auto& random = engine().random();
  for (;;) {
    co_await engine::next_frame();
    if (!running_at_full_speed(engine())) continue;
    switch (state) {
      case 0:
        co_await engine::seconds(waittime);
        state = 1;
        // Drawn here but used by the next state, as the time spent peeking. The value drawn at the
        // end of state 1 is the next hidden time.
        waittime = static_cast<float>(random.range(1, 4));
        show(peeking);
        break;
      case 1:
        y += kClimb;
        if (y > kPeekHeight) {
          y = kPeekHeight;
          // Placed before the wait, because the call at the end of the loop is not reached until
          // the wait is over.
          place();
          co_await engine::seconds(waittime);
          state = 2;
          waittime = static_cast<float>(random.range(3, 6));
        }
        break;
      case 2:
        if (y < kWatchHeight) y += kClimb;
        if (y >= kWatchHeight) {
          y = kWatchHeight;
          place();
          // The flag is up only for the four picture steps, 2.4 s in all. The rise before it and
          // the descent after it are not watched.
          Global::culpritbool = true;
          for (int step = 0; step < 4; ++step) {
            show(_culprit_0[static_cast<std::size_t>(step % 2)]);
            co_await engine::seconds(kWatchStep);
          }
          Global::culpritbool = false;
          show(peeking);
          state = 3;
        }
        break;
      default:
        y -= kClimb;
        // Coming down from 1.5 takes about 150 running frames. State 0 then waits out the hidden
        // time before the next climb.
        if (y < 0.0f) {
          y = 0.0f;
          state = 0;
        }
        break;
    }
    place();
  }
}

}  // namespace mandate
