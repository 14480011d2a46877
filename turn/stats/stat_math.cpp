// The arithmetic of the statistics, kept apart from the scene so it can be checked case by case.
#include "turn/stats/stat_math.hpp"

#include <cmath>

namespace mandate {

float clamp_stat(float v) {
  if (v < 0.0f) return 0.0f;
  if (v > 100.0f) return 100.0f;
  return v;
}

float drift_chance_part(int r, int month) {
  float d = 0.1f * static_cast<float>(r);
  if (month >= 20) d += -0.02f * static_cast<float>(month - 19);
  return d;
}

// For r = -30, month 25 and ability 10: -3.12 + 2.0 - 2.5 = -3.62.
float stat_drift(int r, int month, int ability) {
  return drift_chance_part(r, month) + 0.2f * static_cast<float>(ability) - 0.1f * static_cast<float>(month);
}

// Only the draw is doubled, not the ability's share: r1 = 80 doubled with power 5 gives 160 + 100
// = 260.
std::int64_t monthly_income(int r1, bool doubled, int economic_power) {
  const std::int64_t base = doubled ? 2 * static_cast<std::int64_t>(r1) : r1;
  return base + 20 * static_cast<std::int64_t>(economic_power);
}

std::optional<int> money_downfall_chance(int money) {
  if (money > -501) return std::nullopt;
  // From -501 to -599 the chance is 0, which is still a tested result and not "nothing". -600
  // gives 3 and -1000 gives 15.
  return 3 * (-5 - money / 100);  // integer division cuts towards zero: -599 / 100 is -5
}

std::optional<int> stat_downfall_chance(float value) {
  // Written as a negation so that a NaN also counts as untested and never reaches the cast to int.
  // Below 20 the chance starts at 3 (19.9 counts as 19) and reaches 60 at 0.
  if (!(value < 20.0f)) return std::nullopt;
  return 3 * (20 - static_cast<int>(std::trunc(value)));
}

int rating_sum(float popularity, float power, float diplomacy, int money) {
  const float money_part = static_cast<float>(money / 100);  // whole hundreds, cut towards zero
  // The fractions are added first and cut once: 55.5 + 40.2 + 30.1 + 12 for money 1250 gives 137.
  return static_cast<int>(std::trunc(popularity + power + diplomacy + money_part));
}

int medal_index(int sum, int tum) {
  if (sum < 60) return 0;
  // 60..79 gives 1, 80 gives 2 and 200 gives 8; from 220 on the cap holds. Negative sums have
  // already left with medal 0.
  const int index = 1 + (sum - 60) / tum;
  return index > 8 ? 8 : index;
}

std::optional<int> yearly_event_after(int month) {
  const int a = month % 12;
  // Announcement 0 is a real result, so callers must test whether a value is present, not whether
  // it is nonzero.
  if (a == 0) return 0;
  if (a == 6) return 1;
  return std::nullopt;
}

std::optional<int> month_achievement_tier(int tier, int month) {
  constexpr int kMonths[] = {10, 25, 40, 61};
  // This guard keeps the array index within its four entries; tier 4 means that all are earned.
  if (tier < 0 || tier > 3) return std::nullopt;
  if (month >= kMonths[tier]) return tier + 1;
  return std::nullopt;
}

std::optional<int> election_achievement_tier(int tier, int election) {
  constexpr int kTerms[] = {2, 5, 10, 20};
  if (tier < 0 || tier > 3) return std::nullopt;
  // Unlike the months, a missed term is not made up for: at tier 0, term 5 grants nothing.
  if (election == kTerms[tier]) return tier + 1;
  return std::nullopt;
}

}  // namespace mandate
