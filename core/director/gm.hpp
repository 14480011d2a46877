// The in-game director `GM`: the monthly event roll, the review prompt, the end of the term, and the
// music that follows the open popup and the season of the month.
#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace mandate {

// Threshold of the monthly event roll: 14 in months 1..9, one less per ten months, 8 from month 60.
int event_chance_for_month(int month);
// Pitch of the office theme: the music slows down through the seasons of each year.
float month_pitch(int month);
// Scene index the director works by: 0 "1_main", 1 "2_select", 2 "3_ingame", -1 any other.
int scene_index(std::string_view scene_name);

class GM final : public engine::Component {
 public:
  ENGINE_COMPONENT("GM")

  static constexpr std::array<const char*, 5> default_clips = {"music/main_theme", "music/event_theme",
                                                               "music/guard_theme", "music/secretary_theme",
                                                               "music/downfall_theme"};

  engine::AudioPlayer* audiosource = nullptr;  // the scene music; taken from the object when left unset
  // 0 main theme, 1 random event, 2 guard chief's event, 3 chief secretary's event, 4 downfall.
  std::array<std::string, 5> _bs = {default_clips[0], default_clips[1], default_clips[2], default_clips[3],
                                    default_clips[4]};
  engine::Object* _tutorial = nullptr;  // the tutorial overlay of the in-game scene
  int scennum = -1;
  int event_chance = 14;
  int state = -1;
  int oldstate = -1;

  void awake() override;
  void start() override;
  void update() override;

  // Called by the month end: the office theme from the start at the pitch of the new month.
  void set_month_music();

 private:
  engine::Sequence monthly();
  void play_clip(int clip, float pitch);
};

}  // namespace mandate
