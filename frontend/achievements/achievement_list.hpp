// The game's achievements as the online game service lists them: every one the game reports, with a
// name and a one-line description in Korean and English and the stored count that leads to it.
#pragma once

#include <string>
#include <vector>

#include "engine/services/stand_ins.hpp"

namespace mandate {

// From the text table "achievements" (checked at start-up), in the table's order; the identifiers
// are the service's, as the achievement reporter sends them. Empty when the table cannot be read.
std::vector<engine::ServiceEntry> achievement_entries();

}  // namespace mandate
