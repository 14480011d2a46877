// The loading screens' table reading, with clear messages instead of a crash on a damaged table.
#include "core/loading/loading_texts.hpp"

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/text/text_table.hpp"

namespace mandate {

// Turns text tables into plain strings for the loading screens: a whole table, the row of one
// scene, or one entry by index. Asset errors and absent entries are logged here and come back as
// empty results.
std::vector<std::string> loading_table_texts(std::string_view table, int language) {
  std::vector<std::string> out;
  try {
    const engine::TextTable t = engine::TextTable::load(table);
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) out.push_back(t.text(i).in(language));
  } catch (const engine::AssetError& e) {
    engine::log_error(e.what());
    // Rows read before the error are thrown away, so the caller gets the whole table or nothing.
    out.clear();
  }
  return out;
}

std::string loading_scene_text(std::string_view scene, int language) {
  try {
    const engine::TextTable t = engine::TextTable::load("loading_texts");
    for (std::size_t i = 0; i < t.size(); ++i) {
      const auto& row = t.row(i);
      const auto it = row.find("scene");
      // The type is tested before the value is taken as a string; other rows are passed over and
      // the first match wins.
      if (it != row.end() && it->is_string() && it->get<std::string>() == scene)
        return t.text(i).in(language);
    }
    engine::log_error("text table loading_texts: no entry with \"scene\" \"" + std::string(scene) + "\"");
  } catch (const engine::AssetError& e) {
    engine::log_error(e.what());
  }
  return {};
}

std::string loading_text_at(const std::vector<std::string>& texts, int i, std::string_view table) {
  // With 20 texts, 0 to 19 are returned, while -1 and 20 fall through to the log.
  if (i >= 0 && static_cast<std::size_t>(i) < texts.size()) return texts[static_cast<std::size_t>(i)];
  engine::log_error("text table " + std::string(table) + ": no entry " + std::to_string(i));
  return {};
}

}  // namespace mandate
