// Shared helpers of the minigame pieces: per-leader keys, the cleared-leader test and one-shot sounds.
#include "minigames/frame/minigame_table.hpp"

#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"

namespace mandate {

using GlobalMember::Global;

std::string leader_key(std::string_view base) { return std::string(base) + std::to_string(Global::presidentnum); }

bool leader_cleared(engine::Engine& e) { return e.store().has(leader_key("clear_")); }

void play_sound(engine::Object& o, const std::string& clip) {
  if (!Global::soundbool) return;
  if (auto* player = o.get_component<engine::AudioPlayer>()) player->play_one_shot(clip);
}

}  // namespace mandate
