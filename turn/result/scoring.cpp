// The scoring tables of the twelve minigames and the formulas that turn a play into changes.
#include "turn/result/scoring.hpp"

#include <array>
#include <cmath>

#include "engine/numbers.hpp"

namespace mandate {

namespace {

// Turns the counters of one play into changes, a rank and arrow directions, using table lookups
// and formulas that share no state. M from expected_successes sets the scale of a play, and
// combo_multiplier and quality_multiplier supply C and P. raw_change takes all three, picks the
// effect by minigame and statistic and hands it to the matching formula; applied_change then
// doubles what is positive. A higher P raises gains and shrinks losses, while plain costs ignore
// the play.
constexpr int kMinigames = 12;

constexpr std::array<float, kMinigames> kExpectedCleared = {70, 50, 90, 130, 70, 70, 70, 30, 80, 70, 50, 110};
constexpr std::array<float, kMinigames> kExpectedEarly = {70, 50, 65, 100, 60, 45, 35, 20, 70, 60, 40, 90};
constexpr std::array<float, kMinigames> kExpectedLate = {75, 55, 70, 110, 65, 50, 40, 25, 75, 65, 45, 100};

// The kind fixes sign and formula: a gain grows with P and C, a loss is divided by P, a cost is a
// fixed amount, and a gamble becomes a gain or a loss by the draw.
enum class Kind { gain, loss, cost, zero, gamble };

struct Effect {
  Kind kind;
  // A positive size; the formulas add the minus sign. It is not read for zero and gamble.
  float factor;
};

// Per minigame: money, popularity, power, diplomacy.
constexpr Effect G(float k) { return {Kind::gain, k}; }
constexpr Effect L(float k) { return {Kind::loss, k}; }
constexpr Effect N(float k) { return {Kind::cost, k}; }
constexpr Effect Z{Kind::zero, 0.0f};
constexpr Effect W{Kind::gamble, 0.0f};

constexpr std::array<std::array<Effect, 4>, kMinigames> kEffects = {{
    {G(150), L(2.7f), L(2.4f), G(2.0f)},  // 0 tax increase
    {N(100), G(2.9f), L(2.6f), G(1.7f)},  // 1 tax cut
    {N(200), G(2.7f), L(3.2f), G(2.3f)},  // 2 welfare
    {W, W, G(1.5f), L(2.5f)},             // 3 public works
    {N(50), G(2.0f), G(2.5f), L(3.0f)},   // 4 media manipulation
    {N(60), G(3.0f), G(1.5f), L(3.2f)},   // 5 news conference
    {G(90), G(3.5f), L(4.0f), Z},         // 6 television
    {N(150), Z, G(1.5f), G(3.5f)},        // 7 foreign visit
    {G(50), L(2.5f), G(4.0f), L(2.2f)},   // 8 protest
    {G(80), Z, G(2.5f), L(2.3f)},         // 9 purge
    {G(120), L(4.0f), Z, G(2.7f)},        // 10 lobbying
    {N(80), L(3.5f), G(3.0f), G(2.0f)},   // 11 dinner
}};

// Up (true) or down per minigame for popularity, power, diplomacy; minigame 3's popularity follows
// its draw.
constexpr std::array<std::array<bool, 3>, kMinigames> kArrowsUp = {{
    {false, false, true},
    {true, false, true},
    {true, false, true},
    {true, true, false},
    {true, true, false},
    {true, true, false},
    {true, false, true},
    {true, true, true},
    {false, true, false},
    {true, true, false},
    {false, true, true},
    {false, true, true},
}};

bool valid_minigame(int n) { return n >= 0 && n < kMinigames; }

}  // namespace

float expected_successes(int minigamenum, bool cleared, int month) {
  // An unknown minigame gets 70, which keeps M, the divisor in the gain formulas, above zero.
  if (!valid_minigame(minigamenum)) return kExpectedEarly[0];
  if (cleared) return kExpectedCleared[minigamenum];
  return month < 30 ? kExpectedEarly[minigamenum] : kExpectedLate[minigamenum];
}

// The top step includes its limit, the lower ones exclude theirs: with maxcombo 35, a run of 35
// gives 1.5, 30 passes 29.75 and gives 1.4, and 14 only equals 0.4 of it and stays at 1.0.
float combo_multiplier(int combo, float maxcombo) {
  const float run = static_cast<float>(combo);
  if (run >= maxcombo) return 1.5f;
  if (run > 0.85f * maxcombo) return 1.4f;
  if (run > 0.7f * maxcombo) return 1.3f;
  if (run > 0.55f * maxcombo) return 1.2f;
  if (run > 0.4f * maxcombo) return 1.1f;
  return 1.0f;
}

float quality_multiplier(int perfect, int miss, float maxperfect) {
  const float m = maxperfect;
  const float hits = static_cast<float>(perfect);
  // Only this step counts failures, each worth three successes: with M 70, 73 successes and 1
  // failure make 70 and reach 1.7, while 2 failures make 67 and drop to 1.65.
  if (static_cast<float>(perfect - 3 * miss) >= m) return 1.7f;
  if (hits > 0.95f * m) return 1.65f;
  if (hits > 0.9f * m) return 1.6f;
  if (hits > 0.85f * m) return 1.55f;
  if (hits > 0.8f * m) return 1.5f;
  if (hits > 0.75f * m) return 1.45f;
  if (hits > 0.7f * m) return 1.4f;
  if (hits > 0.65f * m) return 1.3f;
  if (hits > 0.6f * m) return 1.2f;
  if (hits > 0.55f * m) return 1.1f;
  return 1.0f;
}

int rank_of_play(int perfect, float maxperfect) {
  const float hits = static_cast<float>(perfect);
  if (hits >= maxperfect) return 0;
  if (hits > 0.8f * maxperfect) return 1;
  if (hits > 0.6f * maxperfect) return 2;
  return 3;
}

float stat_gain(float p, float k, float c, int fever, float m) {
  const float v = p * k * c + static_cast<float>(fever) / m;
  return engine::round1_half_even(v);
}

// P is the divisor and must not be zero; quality_multiplier returns at least 1.0. Factor 2.7 gives
// -2.7 at P 1.0 and -1.8 at P 1.5.
float stat_loss(float k, float p) { return engine::round1_half_even(-k / p); }

// Both parts lose their fraction before they are added: K 150, P 1.55 and C 1.1 give 255, fever 20
// with M 70 gives 14, so the gain is 269, where a single cut at the end would give 270.
int money_gain(float p, float big_k, float c, int fever, float m) {
  const float base = std::trunc(p * big_k * c);
  const float bonus = std::trunc(static_cast<float>(fever) * 50.0f / m);
  return static_cast<int>(base) + static_cast<int>(bonus);
}

bool public_works_won(int winran) { return winran > 4; }

float raw_change(int minigamenum, int barnum, float p, float c, int fever, float m, int winran,
                 int money_base) {
  if (!valid_minigame(minigamenum) || barnum < 0 || barnum > 3) return 0.0f;
  const Effect e = kEffects[minigamenum][barnum];
  const bool money = barnum == 0;
  switch (e.kind) {
    case Kind::gain:
      return money ? static_cast<float>(money_gain(p, e.factor, c, fever, m))
                   : stat_gain(p, e.factor, c, fever, m);
    case Kind::loss:
      return stat_loss(e.factor, p);
    case Kind::cost:
      return static_cast<float>(money_base - static_cast<int>(e.factor));
    case Kind::zero:
      return 0.0f;
    case Kind::gamble:
      if (money) {
        if (public_works_won(winran)) return static_cast<float>(money_gain(p, 80.0f, c, fever, m));
        // P softens only the second part, so 50 is lost however good the play: P 1.5 gives -50 -
        // 53 = -103.
        return static_cast<float>(-50 + static_cast<int>(std::trunc(-80.0f / p)));
      }
      return public_works_won(winran) ? stat_gain(p, 3.5f, c, fever, m) : stat_loss(5.0f, p);
  }
  return 0.0f;
}

float applied_change(float raw) { return raw > 0.0f ? raw * 2.0f : raw; }

bool arrow_up(int minigamenum, int barnum, int winran) {
  if (!valid_minigame(minigamenum) || barnum < 1 || barnum > 3) return true;
  if (minigamenum == 3 && barnum == 1) return public_works_won(winran);
  return kArrowsUp[minigamenum][barnum - 1];
}

}  // namespace mandate
