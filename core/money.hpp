// The national money's arithmetic: every change of `money` goes through here so it saturates at the
// int limits instead of wrapping.
#pragma once

#include <cstdint>

namespace mandate {

// money + change, held within the int range: a rich country's income must never wrap round into a
// debt that brings the leader down, nor a deep debt into riches.
int money_plus(int money, std::int64_t change);

}  // namespace mandate
