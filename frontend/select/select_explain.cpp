// Description, trait, bars and picture of the leader on the explanation panel.
#include "frontend/select/select_explain.hpp"

#include <string>

#include "core/global.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "frontend/new_term/inauguration.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Fills the explanation panel for the leader in Global::presidentnum. The two text components load
// all twelve texts in awake and pick one on each enable, so changing leader needs no new load but
// the panel must be enabled again. The bars and the picture are also refreshed on enable. An index
// outside 0 to 11 yields no text or picture, and what was shown before stays.
const std::string* leader_text(const std::array<std::string, 12>& texts) {
  const int n = Global::presidentnum;
  if (n < 0 || n >= static_cast<int>(texts.size())) return nullptr;
  return &texts[static_cast<std::size_t>(n)];
}

}  // namespace

void fill_leader_texts(std::string_view table, std::array<std::string, 12>& out) {
  try {
    const auto t = engine::TextTable::load(table);
    // A wrong row count is only logged; the loop below still copies the rows both sides have. With
    // 10 rows, entries 10 and 11 keep what they held.
    if (t.size() != out.size()) {
      engine::log_error("assets/text/" + std::string(table) + ".json: " + std::to_string(t.size()) +
                        " rows, the selection needs one for each of the 12 leaders");
    }
    for (std::size_t i = 0; i < out.size() && i < t.size(); ++i) out[i] = t.text(i).in(Global::language);
  } catch (const engine::AssetError& e) {
    // A failed load ends here, so the panel still works without its texts.
    engine::log_error(e.what());
  }
}

void select_explain::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  fill_leader_texts("leader_descriptions", _text);
}

void select_explain::on_enable() {
  if (const std::string* t = leader_text(_text); t != nullptr && textmesh != nullptr) textmesh->text = *t;
}

void select_feature::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  fill_leader_texts("leader_traits", _text);
}

void select_feature::on_enable() {
  if (const std::string* t = leader_text(_text); t != nullptr && textmesh != nullptr) textmesh->text = *t;
}

void stat_bar::awake() {
  const std::string& name = object().name();
  // Only a last digit of 0 to 3 is accepted, which keeps obnum a valid index into the four values
  // in on_enable. Any other name leaves it at 0.
  if (!name.empty() && name.back() >= '0' && name.back() <= '3') obnum = name.back() - '0';
}

void stat_bar::on_enable() {
  const auto base = base_attributes(Global::presidentnum);
  if (!base) return;
  // The order must match the digits in the bar names.
  const int values[4] = {base->economic_power, base->charm, base->charisma, base->diplomatic_power};
  stat = static_cast<float>(values[obnum]);
  object().set_local_scale({stat, 1.0f, 1.0f});
  // The centre moves right by 0.1 per point so that the left edge stays put as the bar grows. For
  // bar 2 with an attribute of 5, x is 0.7 and y is 3.8 - 1.8 = 2.0.
  object().set_local_position({0.1f * stat + 0.2f, 3.8f - 0.9f * static_cast<float>(obnum), 0.0f});
}

void explain_president::on_enable() { trans(); }

void explain_president::trans() {
  if (_ani == nullptr) _ani = object().get_component<engine::Sprite>();
  const int n = Global::presidentnum;
  if (_ani != nullptr && n >= 0 && n < 12) _ani->picture = "leaders/leader_" + std::to_string(n);
}

}  // namespace mandate
