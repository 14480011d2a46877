// The month's result kept in the save between the end of its minigame and the result popup's OK.
//
// The minigame's end already resets the month (drift due, stamina back, a status point) before the
// result is applied, so without this a game quit or killed on the result popup would lose the
// month's result, or let the player dodge a bad one. The play (the minigame and the frame's counters)
// is kept when the minigame ends, the public-works draws when they are made; continuing the term
// shows the same result again, and the month end forgets it in the tick that applies it.
#pragma once

#include <optional>

namespace engine {
class Store;
}

namespace mandate::pending_result {

// Largest count taken back from the save: no play of 40 seconds comes near it, and it keeps the
// scoring's arithmetic far from the int limits whatever the file holds.
inline constexpr int kMaxCount = 100000;

// Keeps the play that just ended (`minigamenum` and the frame's counters of the record) for `leader`.
void keep(engine::Store& store, int leader);
// True when `leader` has a result not yet applied.
bool waiting(const engine::Store& store, int leader);
// Puts a waiting result back into the record (`minigamenum`, `perfect`, `miss`, `combo`, `fever`);
// counts are taken within 0..kMaxCount. A stored minigame outside 0..11 cannot be scored: the result
// is forgotten and false returned.
bool restore(engine::Store& store, int leader);
// The public-works draw already made for `statistic` (0 money, 1 popularity) of a waiting result.
std::optional<int> draw(const engine::Store& store, int leader, int statistic);
// Keeps that draw, when a result is waiting, so the result shown again is the same.
void keep_draw(engine::Store& store, int leader, int statistic, int value);
// Forgets the waiting result (applied, or a new term begun).
void drop(engine::Store& store, int leader);

}  // namespace mandate::pending_result
