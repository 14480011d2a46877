// Reading the selection's texts by row key.
#include "frontend/select/select_labels.hpp"

#include <array>
#include <utility>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/text/text_table.hpp"

namespace mandate {

namespace {

// Looks up a text by key in the table file and falls back to the copies compiled in here. The
// views point at literals, so they stay valid throughout.
struct Builtin {
  std::string_view key, ko, en;
};
constexpr std::array<Builtin, 4> kBuiltin{
    {{"name_default", "이름을 입력하세요", "No-Name"},
     {"name_warning", "위의 이름란을 터치해주세요", "Please touch the name box above"},
     {"balloon_term", "임기 ", "term "},
     {"balloon_month", "개월", "month"}}};

std::string builtin(std::string_view key, int language) {
  for (const auto& b : kBuiltin) {
    if (b.key == key) return std::string(language == 0 ? b.ko : b.en);
  }
  // An unknown key gives an empty string.
  return {};
}

}  // namespace

// The table is loaded anew on each call, and the first matching row wins.
std::string select_label(std::string_view key, int language) {
  try {
    const auto table = engine::TextTable::load("select_labels");
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto& row = table.row(i);
      // The order matters: the field must exist and be a string before it is read as one.
      if (row.contains("key") && row["key"].is_string() && row["key"].get<std::string>() == key) {
        return table.text(i).in(language);
      }
    }
    engine::log_error("assets/text/select_labels.json: no row with key \"" + std::string(key) + "\"");
  } catch (const engine::AssetError& e) {
    engine::log_error(e.what());
  }
  // Reached both when the load failed and when no row matched.
  return builtin(key, language);
}

}  // namespace mandate
