// Helpers shared by the typed story texts of the prologue, the inauguration and the ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/text_table.hpp"

namespace engine {
class AudioPlayer;
}

namespace mandate {

// The text table assets/text/<name>.json, or nothing after logging an error that names the file
// (a broken table leaves the story blank rather than stopping the game).
std::optional<engine::TextTable> load_story_table(std::string_view name);

// The text field "text" of row `row` in `language`, or an empty text when the row is missing.
std::string story_text(const std::optional<engine::TextTable>& table, std::size_t row, int language);

// One key tick of the typing sound, when the sound is on.
void play_typing(engine::AudioPlayer* player);

// Starts `clip` on `player` at the volume of the sound setting.
void start_music(engine::AudioPlayer* player, const std::string& clip);

}  // namespace mandate
