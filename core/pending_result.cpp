// Keeping, restoring and forgetting the month's result that is still to be applied.
#include "core/pending_result.hpp"

#include <algorithm>
#include <string>

#include "core/global.hpp"
#include "core/keys.hpp"

namespace mandate::pending_result {

using GlobalMember::Global;

namespace {

// Holds one unapplied minigame result per leader in the save and moves it between there and the
// Global record. keep() writes it, restore() reads it back and drop() erases it. The stored
// minigame key alone marks a result as waiting, and draw() and keep_draw() depend on that mark.
std::string draw_key(int leader, int statistic) {
  // Every statistic other than 0 is taken as popularity.
  return statistic == 0 ? keys::result_money_draw(leader) : keys::result_popularity_draw(leader);
}

int count(const engine::Store& store, const std::string& key) {
  // A stored -5 becomes 0 and 250000 becomes 100000.
  return std::clamp(keys::read_int(store, key), 0, kMaxCount);
}

}  // namespace

void keep(engine::Store& store, int leader) {
  keys::write_int(store, keys::result_perfect(leader), Global::perfect);
  keys::write_int(store, keys::result_miss(leader), Global::miss);
  keys::write_int(store, keys::result_combo(leader), Global::combo);
  keys::write_int(store, keys::result_fever(leader), Global::fever);
  // Draws of an earlier play never belong to this one.
  keys::erase(store, keys::result_money_draw(leader));
  keys::erase(store, keys::result_popularity_draw(leader));
  // Written last, because waiting() looks at this key alone: the result counts as waiting only
  // after its counters are written and the old draws are gone.
  keys::write_int(store, keys::result_game(leader), Global::minigamenum);
}

bool waiting(const engine::Store& store, int leader) {
  return keys::present(store, keys::result_game(leader));
}

bool restore(engine::Store& store, int leader) {
  if (!waiting(store, leader)) return false;
  const int game = keys::read_int(store, keys::result_game(leader));
  // Tested before the record is touched, so a refused result leaves the Global values as they
  // were.
  if (game < 0 || game > 11) {
    drop(store, leader);
    return false;
  }
  Global::minigamenum = game;
  Global::perfect = count(store, keys::result_perfect(leader));
  Global::miss = count(store, keys::result_miss(leader));
  Global::combo = count(store, keys::result_combo(leader));
  Global::fever = count(store, keys::result_fever(leader));
  return true;
}

std::optional<int> draw(const engine::Store& store, int leader, int statistic) {
  const std::string key = draw_key(leader, statistic);
  if (!waiting(store, leader) || !keys::present(store, key)) return std::nullopt;
  // A draw is a single digit, so a stored 12 is read as 9.
  return std::clamp(keys::read_int(store, key), 0, 9);
}

void keep_draw(engine::Store& store, int leader, int statistic, int value) {
  // With no result waiting the value is silently discarded, which leaves no draw behind without
  // its play.
  if (waiting(store, leader)) keys::write_int(store, draw_key(leader, statistic), value);
}

void drop(engine::Store& store, int leader) {
  for (const std::string& key :
       {keys::result_game(leader), keys::result_perfect(leader), keys::result_miss(leader),
        keys::result_combo(leader), keys::result_fever(leader), keys::result_money_draw(leader),
        keys::result_popularity_draw(leader)}) {
    keys::erase(store, key);
  }
}

}  // namespace mandate::pending_result
