// Helpers shared by the typed story texts: tables read safely, the typing tick and the music.
#include "frontend/prologue/story_text.hpp"

#include <string>

#include "core/global.hpp"
#include "engine/assets.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/log.hpp"

namespace mandate {

// Turns failures into blanks so that callers need no error handling: a table that cannot be loaded
// becomes an empty optional, and story_text turns that, or a missing row, into an empty string.
// The prologue's typing takes an empty string as its signal to go on to the menu. The two sound
// helpers ignore a null player and read the sound setting at the moment of the call.
std::optional<engine::TextTable> load_story_table(std::string_view name) {
  try {
    return engine::TextTable::load(name);
  } catch (const engine::AssetError& err) {
    engine::log_error(err.what());
  } catch (const std::exception& err) {
    // Other exceptions need not mention the file, so its path is put in front.
    engine::log_error("assets/text/" + std::string(name) + ".json: " + err.what());
  }
  return std::nullopt;
}

std::string story_text(const std::optional<engine::TextTable>& table, std::size_t row, int language) {
  if (!table || row >= table->size() || !table->has_text(row)) return {};
  return table->text(row).in(language);
}

void play_typing(engine::AudioPlayer* player) {
  if (player == nullptr || !GlobalMember::Global::soundbool) return;
  player->play();
}

void start_music(engine::AudioPlayer* player, const std::string& clip) {
  if (player == nullptr) return;
  player->set_clip(clip);
  // With the sound off the music still runs, at volume 0, whereas the typing tick is skipped
  // altogether.
  player->set_volume(GlobalMember::Global::soundbool ? 1.0f : 0.0f);
  player->play();
}

}  // namespace mandate
