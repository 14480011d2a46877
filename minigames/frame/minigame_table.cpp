// Shared helpers of the minigame pieces: the cleared-leader test and one-shot sounds.
#include "minigames/frame/minigame_table.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/audio/audio_player.hpp"

namespace mandate {

using GlobalMember::Global;

bool leader_cleared(engine::Engine& e) { return keys::present(e.store(), keys::clear(Global::presidentnum)); }

void play_sound(engine::Object& o, const std::string& clip) {
  if (!Global::soundbool) return;
  if (auto* player = o.get_component<engine::AudioPlayer>()) player->play_one_shot(clip);
}

}  // namespace mandate
