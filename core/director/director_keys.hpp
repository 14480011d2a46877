// The few store keys the director, the back key and the popup buttons read, spelled in one place.
#pragma once

#include <string>

#include "core/global.hpp"

namespace mandate::director_keys {

// 1 once the in-game tutorial is finished.
inline const char* tutorial() { return "tutorial"; }
// 1 once the review prompt has been raised; it is never raised again.
inline const char* review() { return "review"; }
// In-game visits counted towards the review prompt.
inline const char* reviewnum() { return "reviewnum"; }
// 1 once the monthly drift of the current month is applied, for the leader being played.
inline std::string trans() { return "trans_" + std::to_string(GlobalMember::Global::presidentnum); }

}  // namespace mandate::director_keys
