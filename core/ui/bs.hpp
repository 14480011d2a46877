// `bs`: the music volume of a scene follows the sound switch of the options.
#pragma once

#include "engine/audio/audio_player.hpp"
#include "engine/component.hpp"

namespace mandate {

class bs final : public engine::Component {
 public:
  ENGINE_COMPONENT("bs")

  engine::AudioPlayer* audiosource = nullptr;  // taken from the object when left unset
  bool bsbool = true;
  bool oldbsbool = true;

  void awake() override;
  void update() override;
};

}  // namespace mandate
