// What the engine asks of a sound backend: voices that play one clip each. The silent backend keeps
// the same state so that tests and machines without sound behave alike.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using VoiceId = std::uint32_t;

struct VoiceState {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playing = false;
  bool paused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId create_voice() = 0;
  virtual void destroy_voice(VoiceId v) = 0;
  // Applies the whole state; starting from the beginning when `restart` is true.
  virtual void apply(VoiceId v, const VoiceState& s, bool restart) = 0;
  // False once a clip that does not loop has played to its end.
  virtual bool is_playing(VoiceId v) = 0;
  // True when clips are really heard.
  virtual bool audible() const = 0;
  // Duration of a clip in seconds, 0 when unknown.
  virtual float clip_seconds(std::string_view clip) = 0;
};

class SilentAudio final : public AudioBackend {
 public:
  VoiceId create_voice() override {
    voices_[next_] = {};
    return next_++;
  }
  void destroy_voice(VoiceId v) override { voices_.erase(v); }
  void apply(VoiceId v, const VoiceState& s, bool restart) override {
    voices_[v] = s;
    if (restart) ++starts;
  }
  bool is_playing(VoiceId v) override {
    auto it = voices_.find(v);
    return it != voices_.end() && it->second.playing && !it->second.paused;
  }
  bool audible() const override { return false; }
  float clip_seconds(std::string_view) override { return 0.0f; }

  const VoiceState* voice(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
  }
  int starts = 0;  // how many times a clip was started from the beginning

 private:
  std::map<VoiceId, VoiceState> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
