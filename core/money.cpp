// Saturating money arithmetic.
#include "core/money.hpp"

#include <limits>

namespace mandate {

int money_plus(int money, std::int64_t change) {
  constexpr std::int64_t kLow = std::numeric_limits<int>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
  // Clamp the change first so the 64-bit sum itself cannot overflow.
  if (change > kHigh - kLow) change = kHigh - kLow;
  if (change < kLow - kHigh) change = kLow - kHigh;
  const std::int64_t sum = static_cast<std::int64_t>(money) + change;
  if (sum > kHigh) return static_cast<int>(kHigh);
  if (sum < kLow) return static_cast<int>(kLow);
  return static_cast<int>(sum);
}

}  // namespace mandate
