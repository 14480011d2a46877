// Start values of the game-state record.
#include "core/global.hpp"

namespace GlobalMember {

// Gives every static field of the record the same value as its initializer in the header. The two
// lists must stay in step: a field added there but not here would keep its old value across a
// reset. The store is not touched.
void Global::reset() {
  balloonstate = 0;
  presidentnum = 0;
  language = 0;
  select_0 = 0;
  minigamenum = 0;
  S_mininum = 0;
  soundbool = true;
  adsbool = true;
  resultAdsBool = false;
  admobnum = 0;
  diebool = false;
  tutorial_num = 0;
  touchbool = false;
  guard_bool = false;
  event_ran_bool = false;
  self_event_ran = 0;
  self_success_bool = false;
  ox_num = 0;
  dienum = 0;
  die_ran = 0;
  month = 0;
  election = 0;
  money = 0;
  popularity = power = diplomacy = 0.0f;
  economic_power = charm = charisma = diplomatic_power = 0;
  stamina = 0.0f;
  luck = using_stamina = point = 0;
  perfect = miss = combo = perfect_max = fever = 0;
  feverbool = false;
  documentnum = stampednum = downnum = checknum = mapnum = 0;
  cctvbool = culpritbool = false;
}

}  // namespace GlobalMember
