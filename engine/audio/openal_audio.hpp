// The sound backend that is heard: OpenAL Soft sources playing the clips rendered at build time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Where the rendered clips are: MANDATE_AUDIO_DIR when set, else the build tree's audio/ folder.
std::filesystem::path generated_audio_dir();

// The file of a clip name such as "music/main_theme" under `dir`; empty when the name could leave
// the folder or holds anything but lower-case letters, digits, '_', '-' and '/'.
std::filesystem::path clip_path(const std::filesystem::path& dir, const std::string& clip);

// Opens the default output device. Returns nullptr with `error` saying why when no device opens, so
// that the caller can fall back to SilentAudio.
std::unique_ptr<AudioBackend> create_openal_audio(std::string& error);
std::unique_ptr<AudioBackend> create_openal_audio(std::string& error, const std::filesystem::path& clip_dir);

}  // namespace engine
