// The rising leader picture ("main_0", which also sets the term up and plays the music) and its shadow.
#include <string>

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/new_term/inauguration.hpp"
#include "frontend/prologue/story_text.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
constexpr int kMoveFrames = 200;  // the move runs until the count goes below 0: 201 steps
constexpr float kRisePerFrame = 0.005f;
constexpr float kSinkPerFrame = 0.01f;
}  // namespace

void backmove::awake() {
  obname = object().name();
  y = object().local_position().y;
  z = object().local_position().z;
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
}

void backmove::on_enable() {
  frame = kMoveFrames;
  if (obname == "main_0") {
    // Serves as a range check: an index outside 0..11 has no value, and the sprite keeps the
    // picture it already has.
    if (base_attributes(Global::presidentnum)) {
      if (auto* picture = object().get_component<engine::Sprite>()) {
        picture->picture = "leaders/leader_" + std::to_string(Global::presidentnum);
      }
    }
    // Must run here, before any wait, because select_balloon_text::speech() reads the term number
    // one frame after it is switched on.
    stat();
    start_music(audiosource, "music/inauguration_theme");
    start_sequence(rise());
  } else if (obname == "main_1") {
    start_sequence(sink());
  }
}

void backmove::stat() {
  const int leader = Global::presidentnum;
  const Attributes current{Global::economic_power, Global::charm, Global::charisma, Global::diplomatic_power};
  // The new values are computed in full from the old keys before any of them is overwritten: a
  // re-election reads term 2 and writes 3.
  apply_term_start(leader, compute_term_start(leader, engine().store(), current), engine().store());
}

engine::Sequence backmove::rise() {
  for (;;) {
    y += kRisePerFrame;
    object().set_local_position({0.0f, y, z});
    --frame;
    // The count goes from 200 to -1 in 201 steps, so the picture ends 1.005 higher; the last step
    // leaves without waiting another frame.
    if (frame < 0) break;
    co_await engine::next_frame();
  }
  Global::balloonstate = -1;
  co_await engine::seconds(2.0);
}

engine::Sequence backmove::sink() {
  for (;;) {
    // Over the same 201 steps the shadow drops 2.01, from y -3.0 to -5.01.
    y -= kSinkPerFrame;
    object().set_local_position({0.0f, y, z});
    --frame;
    if (frame < 0) break;
    co_await engine::next_frame();
  }
}

}  // namespace mandate
