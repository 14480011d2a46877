// The achievements table turned into the service's list.
#include "frontend/achievements/achievement_list.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/text/text_table.hpp"
#include "turn/leaderboard.hpp"

namespace mandate {

std::vector<engine::ServiceEntry> achievement_entries() {
  std::vector<engine::ServiceEntry> out;
  try {
    const engine::TextTable table = engine::TextTable::load("achievements");
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto& row = table.row(i);
      engine::ServiceEntry e;
      e.id = achievement_identifier(row.value("setting", std::string()));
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
