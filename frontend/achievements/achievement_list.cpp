// The achievements table turned into the service's list.
#include "frontend/achievements/achievement_list.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/text/text_table.hpp"

namespace mandate {

std::vector<engine::ServiceEntry> achievement_entries() {
  std::vector<engine::ServiceEntry> out;
  try {
    // The identifiers are settings, as for the reporter: where the settings file names none, the
    // setting name itself is the identifier.
    const engine::Settings settings = engine::Settings::load();
    auto identifier = [&](const std::string& setting) {
      const std::string path = "game_service.achievements." + setting;
      return settings.has(path) ? settings.text(path) : setting;
    };
    const engine::TextTable table = engine::TextTable::load("achievements");
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto& row = table.row(i);
      engine::ServiceEntry e;
      e.id = identifier(row.value("setting", std::string()));
      e.name_ko = table.text(i, "name").in(0);
      e.name_en = table.text(i, "name").in(1);
      e.description_ko = table.text(i, "description").in(0);
      e.description_en = table.text(i, "description").in(1);
      e.count_key = row.value("count_key", std::string());
      e.goal = row.value("goal", 0);
      out.push_back(std::move(e));
    }
  } catch (const std::exception& ex) {
    engine::log_error(std::string("achievements: the list cannot be read: ") + ex.what());
  }
  return out;
}

}  // namespace mandate
