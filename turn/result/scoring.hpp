// The scoring of a finished minigame: how its successes, failures, longest run and fever turn into
// changes of money, popularity, power and diplomacy, the rank and the arrows of the result popup.
// All arithmetic is in single precision, as the result popup has always computed it.
#pragma once

namespace mandate {

struct PlayCounters {
  int perfect = 0;  // successes
  int miss = 0;     // failures
  int combo = 0;    // longest run of successes
  int fever = 0;    // successes made during fever
};

// Expected successes M of a minigame 0..11: harder for a cleared leader and from month 30 on.
float expected_successes(int minigamenum, bool cleared, int month);
// Run multiplier C from the longest run against M / 2 (1.0 .. 1.5).
float combo_multiplier(int combo, float maxcombo);
// Quality multiplier P from successes and failures (1.0 .. 1.7).
float quality_multiplier(int perfect, int miss, float maxperfect);
// Rank 0 (best) .. 3 of the play.
int rank_of_play(int perfect, float maxperfect);

// The formula shapes: a statistic's gain and loss with factor k, money's gain with factor K.
float stat_gain(float p, float k, float c, int fever, float m);
float stat_loss(float k, float p);
int money_gain(float p, float big_k, float c, int fever, float m);

// A public-works draw in [0, 10) wins above 4.
bool public_works_won(int winran);

// The change of statistic `barnum` (0 money, 1 popularity, 2 power, 3 diplomacy) computed by the
// result popup, before the gains are doubled. `winran` matters only for minigame 3 (money and
// popularity); `money_base` is the value the money change starts from (0: a cost is a plain cost).
float raw_change(int minigamenum, int barnum, float p, float c, int fever, float m, int winran,
                 int money_base = 0);
// What reaches the record: every gain doubled, losses and costs as they are.
float applied_change(float raw);

// Whether the arrow of statistic 1..3 points up for this minigame (minigame 3's popularity by its draw).
bool arrow_up(int minigamenum, int barnum, int winran);

}  // namespace mandate
