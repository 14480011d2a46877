// Finding a leader by the name of its selection card.
#include "frontend/select/select_roster.hpp"

#include "engine/object.hpp"

namespace mandate {

int leader_of_card_name(std::string_view name) {
  for (int i = 0; i < kLeaderCount; ++i) {
    if (kCardNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return 0;
}

int leader_of_card_part(const engine::Object& part) {
  return part.parent() != nullptr ? leader_of_card_name(part.parent()->name()) : 0;
}

}  // namespace mandate
