// The audio player keeps its own state and hands it to the backend's voice.
#include "engine/audio/audio_player.hpp"

#include "engine/engine.hpp"

namespace engine {

void AudioPlayer::awake() {
  // push() may already have made the voice; a second one would leave the first without an owner.
  if (voice_ == 0) voice_ = engine().audio().create_voice();
}

void AudioPlayer::on_enable() {
  if (play_on_awake) play();
}

void AudioPlayer::on_disable() {
  // A player that is switched off falls silent, as its object no longer exists on screen.
  if (state_.playing) {
    state_.playing = false;
    // Clearing `paused` as well means a later unpause() does nothing; only play() starts the clip
    // again.
    state_.paused = false;
    push(false);
  }
}

void AudioPlayer::on_destroy() {
  if (voice_ != 0) engine().audio().destroy_voice(voice_);
  if (shot_voice_ != 0) engine().audio().destroy_voice(shot_voice_);
  // 0 stands for "no voice", so the destroyed ids are not used again.
  voice_ = shot_voice_ = 0;
}

void AudioPlayer::push(bool restart) {
  if (voice_ == 0) {
    // During construction a setter only changes `state_`; the next push hands over the whole
    // state, so nothing is lost.
    if (object().engine().constructing()) return;
    voice_ = engine().audio().create_voice();
  }
  engine().audio().apply(voice_, state_, restart);
}

void AudioPlayer::set_clip(std::string clip) {
  state_.clip = std::move(clip);
  if (state_.playing) {
    // A new clip does not start by itself; play() has to follow.
    state_.playing = false;
    push(false);
  }
}

void AudioPlayer::set_volume(float v) {
  state_.volume = v < 0 ? 0 : v > 1 ? 1 : v;
  push(false);
}

void AudioPlayer::set_pitch(float p) {
  state_.pitch = p;
  push(false);
}

void AudioPlayer::set_loop(bool on) {
  state_.loop = on;
  push(false);
}

void AudioPlayer::play() {
  state_.playing = true;
  state_.paused = false;
  push(true);
}

void AudioPlayer::pause() {
  if (!state_.playing) return;
  state_.paused = true;
  push(false);
}

void AudioPlayer::unpause() {
  if (!state_.paused) return;
  state_.paused = false;
  push(false);
}

void AudioPlayer::stop() {
  state_.playing = false;
  state_.paused = false;
  push(false);
}

bool AudioPlayer::is_playing() const {
  if (!state_.playing || state_.paused || voice_ == 0) return false;
  // `state_.playing` stays true after a clip has run out, so the backend has to be asked.
  return engine().audio().is_playing(voice_);
}

void AudioPlayer::play_one_shot(const std::string& clip, float volume) {
  if (shot_voice_ == 0) shot_voice_ = engine().audio().create_voice();
  VoiceState s;
  s.clip = clip;
  // The volumes multiply: 0.5 on a player at 0.5 gives 0.25. A new shot restarts the same voice
  // and cuts off the one before.
  s.volume = volume * state_.volume;
  s.pitch = state_.pitch;
  s.playing = true;
  engine().audio().apply(shot_voice_, s, true);
}

}  // namespace engine
