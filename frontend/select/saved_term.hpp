// A leader's saved term: loading it into the record to resume, and the country rating of the cards.
#pragma once

namespace engine {
class Store;
}

namespace mandate {

// Loads the saved term of `leader` into the record: abilities, stamina, used stamina, points, the four
// statistics, the month and the luck. `election` is not loaded (the in-game scene reads its key).
void load_saved_term(int leader, const engine::Store& store);

// Rating points of a saved term: popularity + power + diplomacy + money / 100 (the division truncated
// toward zero), the total truncated toward zero.
int rating_points(int leader, const engine::Store& store);

// The medal of `points`: 0 below 60, then one medal per band of 20, and 8 from 200 on.
int medal_of_points(int points);

}  // namespace mandate
