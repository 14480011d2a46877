// The texts of the aides' operations (guard_actions, secretary_actions) and the text pieces of
// event_labels, read from assets/text once and kept for the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_table.hpp"

namespace mandate {

// The statistic an operation raises on success or lowers on failure.
enum class SelfStat { popularity, power, money };

struct AideAction {
  engine::LocalText name;      // popup 9
  engine::LocalText title;     // popup 6
  engine::LocalText question;  // popup 6, before the attempt
  engine::LocalText success;
  engine::LocalText failure;
  SelfStat on_success = SelfStat::power;
  SelfStat on_failure = SelfStat::popularity;
};

// The bodyguard's 8 operations or the secretary's 9. A broken table is logged (naming the file) and
// reads as no operations.
const std::vector<AideAction>& aide_actions(bool guard);

// A text piece of event_labels by its key, in `language`; an unknown key is logged and reads empty.
const std::string& event_label(std::string_view key, int language);

// Loads a table, logging what is wrong with it (file and entry) instead of throwing; nullptr then.
const engine::TextTable* load_table_logged(std::string_view name);

// The words of a statistic: "power"/"세력이" after the result sentence, "Power"/"세력" on the
// chance lines.
const std::string& self_result_word(SelfStat s, int language);
const std::string& self_line_word(SelfStat s, int language);

}  // namespace mandate
