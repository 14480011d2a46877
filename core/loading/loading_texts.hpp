// Reading the loading screens' texts from their tables, in the current language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mandate {

// The "text" of every row of assets/text/<table>.json in `language`. A table that cannot be read is
// logged with the file's name and gives no rows.
std::vector<std::string> loading_table_texts(std::string_view table, int language);

// The fixed text of a loading screen: the row of assets/text/loading_texts.json whose "scene" is
// `scene`; empty (and logged) when there is none.
std::string loading_scene_text(std::string_view scene, int language);

// Row `i` of `texts`, or the empty string when the table is shorter (logged, naming `table`).
std::string loading_text_at(const std::vector<std::string>& texts, int i, std::string_view table);

}  // namespace mandate
