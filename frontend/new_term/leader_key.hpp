// Per-leader store keys: the base text followed by the leader index in decimal ("money_" + 7).
#pragma once

#include <string>
#include <string_view>

namespace mandate {

inline std::string leader_key(std::string_view base, int leader) {
  return std::string(base) + std::to_string(leader);
}

}  // namespace mandate
