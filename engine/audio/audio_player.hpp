// An audio player per object: clip, pitch, volume, loop, play, pause, stop.
#pragma once

#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/component.hpp"

namespace engine {

class AudioPlayer final : public Component {
 public:
  AudioPlayer() = default;
  explicit AudioPlayer(std::string clip, bool loop = false, bool play_on_awake = false)
      : play_on_awake(play_on_awake) {
    state_.clip = std::move(clip);
    state_.loop = loop;
  }
  ENGINE_COMPONENT("AudioPlayer")

  bool play_on_awake = false;

  const std::string& clip() const { return state_.clip; }
  void set_clip(std::string clip);
  float volume() const { return state_.volume; }
  void set_volume(float v);
  float pitch() const { return state_.pitch; }
  void set_pitch(float p);
  bool loop() const { return state_.loop; }
  void set_loop(bool on);

  void play();     // from the start
  void pause();
  void unpause();
  void stop();
  bool is_playing() const;
  bool paused() const { return state_.paused; }
  // Plays `clip` once on a voice of its own, leaving the player's clip alone.
  void play_one_shot(const std::string& clip, float volume = 1.0f);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void push(bool restart);
  VoiceState state_;
  VoiceId voice_ = 0;
  VoiceId shot_voice_ = 0;
};

}  // namespace engine
