// The arithmetic of the statistics: the monthly drift, the downfall chances, the country rating, the
// yearly announcements and the achievement tiers of months served and terms won.
#pragma once

#include <cstdint>
#include <optional>

namespace mandate {

// Keeps a 0..100 statistic on its bar.
float clamp_stat(float v);

// The drift of a 0..100 statistic for one month: `r` is the month's draw in [-50, -20), `ability` the
// leader's matching ability. Loses 2.1..5.0 by chance, 0.1 per month of the term, a further 0.02 per
// month from month 20, and gains 0.2 per point of ability.
float stat_drift(int r, int month, int ability);
// The chance part of the drift alone: 0.1 r, and from month 20 on 0.02 per month past 19 more.
float drift_chance_part(int r, int month);

// The monthly income: `r1` drawn in [50, 100) (doubled for the lucky leader), 20 per point of
// economic power. Wide, so a huge stored ability cannot overflow it; the caller adds it with
// money_plus.
std::int64_t monthly_income(int r1, bool doubled, int economic_power);

// The chance in percent that the statistic brings the leader down this month, or nothing when it is
// not tested at all (no roll is made then). Money is tested from -501 down, the others below 20.
std::optional<int> money_downfall_chance(int money);
std::optional<int> stat_downfall_chance(float value);

// Country rating from the stored statistics: the sum, and the medal 0..8 it earns (one step per 20
// points from 60).
int rating_sum(float popularity, float power, float diplomacy, int money);
int medal_index(int sum, int tum = 20);

// The yearly announcement after the result of `month` (before the month advances): 0 hearings after
// months 12, 24, ...; 1 cabinet appointment after months 6, 18, ...; nothing otherwise.
std::optional<int> yearly_event_after(int month);

// The next tier of the months-served achievement (10, 25, 40, 61 months), or nothing.
std::optional<int> month_achievement_tier(int tier, int month);
// The next tier of the re-election achievement: the term number must be exactly 2, 5, 10 or 20.
std::optional<int> election_achievement_tier(int tier, int election);

}  // namespace mandate
