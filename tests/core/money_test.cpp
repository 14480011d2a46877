// Money saturates at the int limits: the one helper every change of the national money goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/money.hpp"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Money, AddsExactlyWithinTheRangeAndHoldsAtItsLimits) {
  struct Case {
    int money;
    std::int64_t change;
    int expected;
  };
  const Case cases[] = {
      {150, 279, 429},
      {-400, -200, -600},
      {kMax - 10, 10, kMax},   // exactly at the top
      {kMax - 10, 279, kMax},  // an income that would wrap into a debt
      {kMax, 1, kMax},
      {kMax, -1, kMax - 1},    // and back down again
      {kMin + 5, -600, kMin},  // a debt that would wrap into riches
      {kMin, -1, kMin},
      {kMin, kMax, -1},
      {0, std::numeric_limits<std::int64_t>::max(), kMax},  // changes beyond 64 bits of sum
      {-1, std::numeric_limits<std::int64_t>::min(), kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + " change " + std::to_string(c.change));
    EXPECT_EQ(mandate::money_plus(c.money, c.change), c.expected);
  }
}

}  // namespace
