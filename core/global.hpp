// The game-state record: one process-wide set of plain fields that every scene reads and writes.
// It is how one scene hands data to the next; what must outlive the program is in the store.
#pragma once

#include <string>

namespace GlobalMember {

struct Global {
  // Popup, scene and flow.
  static inline int balloonstate = 0;
  static inline int presidentnum = 0;
  static inline int language = 0;  // 0 Korean, 1 English
  static inline int select_0 = 0;
  static inline int minigamenum = 0;
  static inline int S_mininum = 0;
  static inline bool soundbool = true;
  static inline bool adsbool = true;
  static inline bool resultAdsBool = false;
  static inline int admobnum = 0;
  static inline bool diebool = false;
  static inline int tutorial_num = 0;
  static inline bool touchbool = false;

  // Events and downfall.
  static inline bool guard_bool = false;
  static inline bool event_ran_bool = false;
  static inline int self_event_ran = 0;
  static inline bool self_success_bool = false;
  static inline int ox_num = 0;
  static inline int dienum = 0;
  static inline int die_ran = 0;

  // The term being played (mirrored by the per-leader keys).
  static inline int month = 0;
  static inline int election = 0;
  static inline int money = 0;
  static inline float popularity = 0.0f;
  static inline float power = 0.0f;
  static inline float diplomacy = 0.0f;
  static inline int economic_power = 0;
  static inline int charm = 0;
  static inline int charisma = 0;
  static inline int diplomatic_power = 0;
  static inline float stamina = 0.0f;
  static inline int luck = 0;
  static inline int using_stamina = 0;
  static inline int point = 0;

  // Result of the last minigame.
  static inline int perfect = 0;
  static inline int miss = 0;
  static inline int combo = 0;
  static inline int perfect_max = 0;
  static inline int fever = 0;
  static inline bool feverbool = false;

  // Working fields of single minigames.
  static inline int documentnum = 0;
  static inline int stampednum = 0;
  static inline int downnum = 0;
  static inline int checknum = 0;
  static inline int mapnum = 0;
  static inline bool cctvbool = false;
  static inline bool culpritbool = false;

  // Puts every field back to its start value (the program's start; tests call it between cases).
  static void reset();
};

}  // namespace GlobalMember
