// OpenAL Soft backend: one source per voice (taken when a voice first plays, handed back when the
// device runs out), one buffer per clip loaded once, missing clips reported once and left silent.
#include "engine/audio/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/audio/synth.hpp"
#include "engine/audio/wav.hpp"
#include "engine/log.hpp"

#ifndef MANDATE_GENERATED_AUDIO_DIR
#define MANDATE_GENERATED_AUDIO_DIR "audio"
#endif

namespace engine {

std::filesystem::path generated_audio_dir() {
  if (const char* env = std::getenv("MANDATE_AUDIO_DIR"); env != nullptr && *env != '\0') return env;
  return MANDATE_GENERATED_AUDIO_DIR;
}

std::filesystem::path clip_path(const std::filesystem::path& dir, const std::string& clip) {
  if (clip.empty() || clip.front() == '/' || clip.back() == '/') return {};
  for (char c : clip) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
    if (!ok) return {};
  }
  if (clip.find("//") != std::string::npos) return {};
  return dir / (clip + ".wav");
}

namespace {

// A clip as the device takes it. The desktop reads the WAV file the build rendered; the page carries
// no WAV files (they would be twice its whole download) and renders a clip from its score the first
// time it plays, at half the desktop's rate, which halves that pause and is ample for these tones.
WavClip load_clip(const std::filesystem::path& wav_path) {
#ifdef __EMSCRIPTEN__
  std::filesystem::path score = wav_path;
  score.replace_extension(".score");
  try {
    return synth::render(synth::load_score(score), synth::kSampleRate / 2);
  } catch (const synth::ScoreError& e) {
    throw AssetError(e.what());
  }
#else
  return load_wav(wav_path);
#endif
}

class OpenALAudio final : public AudioBackend {
 public:
  OpenALAudio(ALCdevice* device, ALCcontext* context, std::filesystem::path dir)
      : device_(device), context_(context), dir_(std::move(dir)) {}

  ~OpenALAudio() override {
    current();
    for (auto& [id, v] : voices_) {
      if (v.source != 0) alDeleteSources(1, &v.source);
    }
    for (auto& [name, c] : clips_) {
      if (c.buffer != 0) alDeleteBuffers(1, &c.buffer);
    }
    alcMakeContextCurrent(nullptr);
    if (current_ == this) current_ = nullptr;
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  VoiceId create_voice() override {
    voices_[next_] = Voice{};
    return next_++;
  }

  void destroy_voice(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    current();
    if (it->second.source != 0) {
      alSourceStop(it->second.source);
      alDeleteSources(1, &it->second.source);
    }
    voices_.erase(it);
  }

  void apply(VoiceId id, const VoiceState& s, bool restart) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    current();
    Voice& v = it->second;
    v.state = s;
    const Clip* clip = s.clip.empty() ? nullptr : find_clip(s.clip);
    if (v.source == 0) {
      // A voice that has never sounded needs no source until it is asked to play something real.
      if (!(s.playing && restart && clip != nullptr && clip->buffer != 0)) return;
      if (!take_source(id, v)) return;
      v.buffer = 0;
    }
    if (const ALuint want = clip ? clip->buffer : 0u; v.buffer != want) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(want));
      v.buffer = want;
    }
    alSourcef(v.source, AL_GAIN, std::max(0.0f, s.volume));
    // OpenAL wants a pitch above 0; a zero pitch would mean a standstill, so it is kept tiny instead.
    alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (!s.playing || v.buffer == 0) {
      alSourceStop(v.source);
      return;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (restart) {
      alSourceStop(v.source);
      alSourceRewind(v.source);
      alSourcePlay(v.source);
      if (s.paused) alSourcePause(v.source);
    } else if (s.paused && state == AL_PLAYING) {
      alSourcePause(v.source);
    } else if (!s.paused && state == AL_PAUSED) {
      alSourcePlay(v.source);  // resumes where it was paused
    }
  }

  bool is_playing(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.source == 0) return false;
    current();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  bool audible() const override { return true; }

  float clip_seconds(std::string_view name) override {
    current();
    const Clip* c = find_clip(std::string(name));
    return c == nullptr ? 0.0f : c->seconds;
  }

 private:
  struct Clip {
    ALuint buffer = 0;  // 0 when the clip could not be loaded
    float seconds = 0.0f;
  };
  struct Voice {
    VoiceState state;
    ALuint source = 0;
    ALuint buffer = 0;  // the buffer attached to the source
  };

  // Two backends may live at once (tests make several engines): each call works on its own context.
  void current() {
    if (current_ != this) {
      alcMakeContextCurrent(context_);
      current_ = this;
    }
  }

  const Clip* find_clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return &it->second;
    Clip clip;
    const std::filesystem::path path = clip_path(dir_, name);
    if (path.empty()) {
      log_error("audio: '" + name + "' is not a clip name (lower-case words such as music/main_theme)");
    } else {
      try {
        const WavClip wav = load_clip(path);
        alGetError();
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
                     static_cast<ALsizei>(wav.samples.size() * sizeof(std::int16_t)), wav.rate);
        if (alGetError() != AL_NO_ERROR) {
          if (clip.buffer != 0) alDeleteBuffers(1, &clip.buffer);
          clip.buffer = 0;
          log_error("audio: " + path.string() + ": the sound device refused the clip");
        } else {
          clip.seconds = wav.seconds();
        }
      } catch (const AssetError& e) {
        log_error(std::string("audio: clip '") + name + "' plays nothing: " + e.what());
      }
    }
    return &clips_.emplace(name, clip).first->second;
  }

  bool take_source(VoiceId id, Voice& v) {
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() == AL_NO_ERROR && v.source != 0) return true;
    v.source = 0;
    // Out of sources: take one from a voice that is silent now.
    for (auto& [other_id, other] : voices_) {
      if (other_id == id || other.source == 0) continue;
      ALint state = AL_PLAYING;
      alGetSourcei(other.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING || state == AL_PAUSED) continue;
      alSourcei(other.source, AL_BUFFER, 0);
      v.source = other.source;
      other.source = 0;
      other.buffer = 0;
      return true;
    }
    if (!warned_sources_) {
      log_warning("audio: every sound source is busy; a clip was skipped");
      warned_sources_ = true;
    }
    return false;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::filesystem::path dir_;
  std::map<std::string, Clip> clips_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool warned_sources_ = false;
  static inline OpenALAudio* current_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> create_openal_audio(std::string& error) {
  return create_openal_audio(error, generated_audio_dir());
}

std::unique_ptr<AudioBackend> create_openal_audio(std::string& error, const std::filesystem::path& clip_dir) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    error = "the sound device opened but gave no context (ALC error " + std::to_string(alcGetError(device)) + ")";
    alcCloseDevice(device);
    return nullptr;
  }
  auto audio = std::make_unique<OpenALAudio>(device, context, clip_dir);
  return audio;
}

}  // namespace engine
